// dashfix's rewrite against the model, through buffers and blocks of any size.
#include <cstdlib>

#include "define_rewrite.h"
#include "fuzz_input.h"
#include "text_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    testsupport::ChunkedSource source(input.blocks);
    testsupport::RecordingSink sink;
    std::vector<char> inBuffer(input.capacity);
    std::vector<char> outBuffer(input.capacity);
    dostext::DosReader in(source, inBuffer.data(), inBuffer.size());
    dostext::DosWriter out(sink, outBuffer.data(), outBuffer.size());
    dashfix::rewriteDefines(in, out);
    if (sink.joined() != testsupport::modelRewriteDefines(input.text)) {
        std::abort();
    }
    return 0;
}
