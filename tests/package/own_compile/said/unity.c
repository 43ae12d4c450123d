/*
 * Returns the enumerator through a function, so unity_main.c can do without said.h.
 */
#include "said.h"

int unity_one(void) { return SAID_ONE; }
