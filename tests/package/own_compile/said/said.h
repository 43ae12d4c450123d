/* Holds the 1 that mixed.c and unity.c return and their callers subtract to exit 0. */
enum said { SAID_ONE = 1 };
