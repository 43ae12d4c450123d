/*
 * Prints both enumerators as used.h declares them and again after used-values.h.
 */
#include <stdio.h>
#include "used.h"
/* Writing const here would do nothing, as used.h defines that word away. */
static long long enumerated[] = {USED_WORD, UNUSED_WORD};
#include "used-values.h"
int main(void) {
    printf("%lld=%lld %lld=%lld\n", enumerated[0], (long long)USED_WORD, enumerated[1], (long long)UNUSED_WORD);
    return 0;
}
