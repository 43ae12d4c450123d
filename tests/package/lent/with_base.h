/*
 * Gives ten times whichever BASE_VALUE the include path finds: 1 makes 10, 2 makes 20.
 */
#include <base.h>
enum with_base { FROM_BASE = BASE_VALUE * 10 };
