// dashfix's rewrite against the model, through buffers and blocks of any size.
#include <cstdlib>

#include "define_rewrite.h"
#include "fuzz_input.h"
#include "text_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    if (fuzzing::convertInBlocks(input, dashfix::rewriteDefines) != testsupport::modelRewriteDefines(input.text)) {
        std::abort();
    }
    return 0;
}
