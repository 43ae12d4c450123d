#include <stdio.h>

#include "pie.h"

int main(void) {
    printf("#define PIE_SEEN %d\n", pie_seen());
    return 0;
}
