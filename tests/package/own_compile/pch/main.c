/*
 * Prints 32 for BITS if config.h was read before ids.h, 16 if nothing defined ID_BITS.
 */
#include <stdio.h>

#include "ids.h"

int main(void) {
    printf("#define BITS %d\n#define OFFSET %d\n", ID_BITS, (int)offsetof(struct id, low));
    return 0;
}
