enum saved { SAVED_FIRST = 1, SAVED_SECOND = 2 };
