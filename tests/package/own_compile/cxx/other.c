#include "chars.h"

// 0 as C++ compiles it, where 'x' is a char.
int other(void) { return static_cast<int>(sizeof('x')) - 1; }
