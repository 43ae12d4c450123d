// constgen's conversion against the model, through buffers and blocks of any
// size.
#include <cstdlib>

#include "enum_constants.h"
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
    constgen::convertEnums(in, out);
    out.flush();
    if (sink.joined() != testsupport::modelConvertEnums(input.text)) {
        std::abort();
    }
    return 0;
}
