/*
 * Prints the three colours and SQUARE; the exit status is the sum of two functions that both
 * return 0.
 */
#include <stdio.h>
#include "colour.h"
#include "colour-values.h"
#include "plain-constants.h"
int main(void) {
    printf("%d %d %d %d\n", RED, GREEN, BLUE, SQUARE);
    return imported_warns(0) + system_warns(0);
}
