/* When the include path finds this base.h first, FROM_BASE in with_base.h is 20. */
#define BASE_VALUE 2
