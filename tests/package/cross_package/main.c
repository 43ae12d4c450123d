/*
 * Prints five constants from the included headers; %d needs each to be an int.
 */
#include <stdio.h>

#include "colour-constants.h"
#include "layout.h"
#include "status-values.h"
#include "version.h"

int main(void) {
    printf("%d.%d %d %d %d\n", VERSION_MAJOR, VERSION_MINOR, BLUE, FAIL, RECORD_SIZE);
    return 0;
}
