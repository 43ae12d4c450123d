// The lines delivered must not depend on the block boundaries or the buffer
// size, and must be the model's lines.
#include <cstdlib>

#include "fuzz_input.h"
#include "memory_streams.h"
#include "text_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    testsupport::ChunkedSource source(input.blocks);
    if (testsupport::readAllLines(source, input.capacity) != testsupport::modelLines(input.text)) {
        std::abort();
    }
    return 0;
}
