/*
 * Does in C++ what main.c does in C: reads café before and after OUTPUT_HEADER and prints both.
 */
#include <cstdio>
#include INPUT_HEADER
static const long long enumerated = café;
#include OUTPUT_HEADER
int main() {
    std::printf("%lld=%lld\n", enumerated, static_cast<long long>(café));
    return 0;
}
