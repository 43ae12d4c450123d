enum saved { SAVED_FIRST = 10, SAVED_SECOND = 20 };
