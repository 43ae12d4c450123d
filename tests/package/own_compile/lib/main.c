/*
 * Prints the enum's size and LEVEL, both of which depend on the compile options.
 */
#include <stdio.h>

#include "lib.h"

int main(void) {
    printf("#define SMALL %d\n#define LEVEL_SEEN %d\n", (int)sizeof(enum small), LEVEL);
    return 0;
}
