/*
 * Returns said.h's 1 from C code to the C++ main() in mixed_main.cpp.
 */
#include "said.h"

int mixed_one(void) { return SAID_ONE; }
