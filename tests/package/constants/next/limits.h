/* Wraps the system's header of the same name. */
#include_next <limits.h>
