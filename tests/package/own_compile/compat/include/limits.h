/* A wrapper in the style of gnulib's: the system's header, then more. */
#ifndef COMPAT_LIMITS_H
#define COMPAT_LIMITS_H
#include_next <limits.h>
enum compat_width { COMPAT_WIDTH = CHAR_BIT * 2 };
#endif
