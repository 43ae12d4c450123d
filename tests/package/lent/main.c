/*
 * Prints three pairs, the enumerator first and the value after the values headers second; equal
 * halves mean that both agree.
 */
#include <stdio.h>
#include "with_alias.h"
#include "with_imported.h"
/* Has to precede with_later.h, whose initialiser uses this name. */
#define LATER_OWN 4 /* the sibling program's own definition */
#include "with_later.h"
/* Filled before the values headers can put macros over these names. */
static const long long enumerated[] = {FROM_IMPORTED, FROM_ALIAS, FROM_LATER};
#include "alias-values.h"
#include "imported-values.h"
#include "later-values.h"
int main(void) {
    printf("%lld=%lld %lld=%lld %lld=%lld\n", enumerated[0], (long long)FROM_IMPORTED, enumerated[1],
           (long long)FROM_ALIAS, enumerated[2], (long long)FROM_LATER);
    return 0;
}
