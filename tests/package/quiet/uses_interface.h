/*
 * Adds the vendor's base of 100 and step of 5, which makes FROM_INTERFACE 105.
 */
#include <vendor.h>
enum uses_interface { FROM_INTERFACE = VENDOR_BASE + VENDOR_STEP };
