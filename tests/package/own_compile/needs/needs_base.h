/*
 * Builds an enumerator from base.h's macro, so that include must come first; NEEDS_A is 3.
 */
#include "base.h"
enum needs { NEEDS_A = BASE_STEP };
