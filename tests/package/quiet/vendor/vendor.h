/* A vendor's header that warns under -Wall -Wextra -Wpedantic, harmless
 * from a system folder. */
#ifndef VENDOR_H
#define VENDOR_H
#define VENDOR_STEP 5
static int vendor_unused(int unused_argument) {
    int unused_variable;
    return 0;
};
enum vendor_base {
    VENDOR_BASE = 100,
    VENDOR_TRAILING,
};
#endif
