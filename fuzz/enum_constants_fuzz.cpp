// constgen's conversion against the model, through buffers and blocks of any
// size.
#include <cstdlib>

#include "enum_constants.h"
#include "fuzz_input.h"
#include "text_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    if (fuzzing::convertInBlocks(input, constgen::convertEnums) != testsupport::modelConvertEnums(input.text)) {
        std::abort();
    }
    return 0;
}
