/*
 * Prints two widths as define lines; COMPAT_WIDTH exists only if <limits.h> finds the wrapper
 * first.
 */
#include <limits.h>
#include <stdio.h>

int main(void) {
    printf("#define BITS %d\n", CHAR_BIT);
    printf("#define COMPAT_WIDTH %d\n", COMPAT_WIDTH);
    return 0;
}
