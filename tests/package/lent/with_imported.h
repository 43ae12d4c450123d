/*
 * Adds IMPORTED_BASE and IMPORTED_STEP, so both must be known once imported_base.h has been read.
 */
#include <imported_base.h>
enum with_imported { FROM_IMPORTED = IMPORTED_BASE + IMPORTED_STEP };
