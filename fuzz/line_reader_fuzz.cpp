// The lines delivered must not depend on the block boundaries or the buffer
// size, and must be the model's lines.
#include <cstdlib>
#include <string_view>

#include "fuzz_input.h"
#include "line_reader.h"
#include "text_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    testsupport::ChunkedSource source(input.blocks);
    std::vector<char> buffer(input.capacity);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    dostext::LineReader lines(reader);
    std::vector<std::string> got;
    std::string_view line;
    while (lines.next(line)) {
        got.emplace_back(line);
    }
    if (got != testsupport::modelLines(input.text)) {
        std::abort();
    }
    return 0;
}
