/*
 * Prints three enumerators beside the values found after the generated headers, then OLD's value
 * alone. OLD is not in the table, where naming the deprecated enumerator would draw a warning.
 */
#include <stdio.h>
#include "deprecated.h"
#include "uses_imported.h"
#include "uses_interface.h"
/* The enumerators' values, before OUTPUT's macros take their names. */
static const long long enumerated[] = {NEW, FROM_INTERFACE, FROM_IMPORTED};
#include "deprecated-values.h"
#include "imported-values.h"
#include "interface-values.h"
/* The parameter converts an argument of whatever integer type to the long long that %lld reads. */
static long long value(long long v) { return v; }
int main(void) {
    printf("%lld=%lld %lld=%lld %lld=%lld OLD=%lld\n", enumerated[0], value(NEW), enumerated[1], value(FROM_INTERFACE),
           enumerated[2], value(FROM_IMPORTED), value(OLD));
    return 0;
}
