/*
 * Prints café as INPUT_HEADER declares it and again after OUTPUT_HEADER; the compile must define
 * both macros as header names.
 */
#include <stdio.h>
#include INPUT_HEADER
static const long long enumerated = café;
#include OUTPUT_HEADER
int main(void) {
    printf("%lld=%lld\n", enumerated, (long long)café);
    return 0;
}
