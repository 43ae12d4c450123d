/*
 * Prints two enumerators beside the values that cxx-values.h gives under their bare names. The
 * qualified reads come before that include, since a macro of the same name would turn
 * spaced::SPACED_FIRST into nonsense.
 */
#include <cstdio>
#include "../spaced.h"
static const long long enumerated[] = {spaced::SPACED_FIRST, spaced::SPACED_SECOND};
#include "cxx-values.h"
int main() {
    std::printf("%lld=%lld %lld=%lld\n", enumerated[0], static_cast<long long>(SPACED_FIRST), enumerated[1],
                static_cast<long long>(SPACED_SECOND));
    return 0;
}
