/*
 * VENDOR_TRAILING is 101, one past VENDOR_BASE, which makes FROM_IMPORTED 202.
 */
#include <vendor.h>
enum uses_imported { FROM_IMPORTED = VENDOR_TRAILING * 2 };
