/*
 * Prints TOP_LEVEL as a define line: 1, unless a definition came before later.h.
 */
#include <stdio.h>

#include "later.h"

int main(void) {
    printf("#define TOP %d\n", TOP_LEVEL);
    return 0;
}
