/*
 * Prints four enumerators beside the values found after cast-values.h, two as unsigned and two as
 * signed numbers.
 */
#include <cstdio>
#include "cast.hpp"
// The enumerators' values, before OUTPUT's macros take their names.
static const unsigned long long wide[] = {WIDE_ONE, WIDE_TOP};
// Kept apart from wide because braces reject narrowing: -3 fits no unsigned element, and WIDE_TOP
// fits no signed one.
static const long long narrow[] = {SMALL, PLAIN};
#include "cast-values.h"
// Fixes the type that %llu reads, whatever integer type the argument has.
static unsigned long long unsigned_value(unsigned long long v) { return v; }
static long long value(long long v) { return v; }
int main() {
    std::printf("%llu=%llu %llu=%llu %lld=%lld %lld=%lld\n", wide[0], unsigned_value(WIDE_ONE), wide[1],
                unsigned_value(WIDE_TOP), narrow[0], value(SMALL), narrow[1], value(PLAIN));
    return 0;
}
