/*
 * Returns the macros as this file's compile sees them, whatever pie.h gives the caller.
 */
#include "pie.h"

int pie_seen(void) { return PIE_SEEN; }
int exporting(void) { return EXPORTING; }
