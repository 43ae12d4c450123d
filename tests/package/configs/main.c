/*
 * Prints BUILD_KIND and BUILD_NEXT in decimal, as x-values.h supplies them.
 */
#include <stdio.h>
#include "x-values.h"
int main(void) {
    printf("%d %d\n", BUILD_KIND, BUILD_NEXT);
    return 0;
}
