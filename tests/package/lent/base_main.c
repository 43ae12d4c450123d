/*
 * Prints FROM_BASE from the enumerator and again from base-values.h, so one line shows both.
 */
#include <stdio.h>
#include "with_base.h"
/* Initialised before base-values.h is included, so it holds the enumerator's own value. */
static const long long enumerated = FROM_BASE;
#include "base-values.h"
int main(void) {
    printf("%lld=%lld\n", enumerated, (long long)FROM_BASE);
    return 0;
}
