/*
 * Puts a plain enum beside an old-style function whose parameter declaration holds an enum: inside
 * kr_twice() KR is 1, elsewhere other.h's 7.
 */
#include "other.h"
enum kr_kept { KR_KEPT = 3 };
/* clang-format off */
static int kr_twice(a) enum { KR = 1 } a;
{
    return a * 2;
}
