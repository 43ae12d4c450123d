#include <cstdio>

#include "chars.h"

int main() {
    std::printf("#define CHAR_SIZE %d\n", static_cast<int>(sizeof('x')) + other());
    return 0;
}
