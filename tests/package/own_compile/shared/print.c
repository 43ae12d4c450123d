#include <stdio.h>

#include "pie.h"

int main(int argc, char** argv) {
    /* The library's values, or with an argument the program's own. */
    if (argc > 1 && argv[1][0] == 'p') {
        printf("#define EXPORTING %d\n", EXPORTING);
        return 0;
    }
    printf("#define PIE_SEEN %d\n#define EXPORTING %d\n", pie_seen(), exporting());
    return 0;
}
