/*
 * Returns H01_A through a function, so main.c can print the value compiled in here.
 */
#include "h01-values.h"

int first(void) { return H01_A; }
