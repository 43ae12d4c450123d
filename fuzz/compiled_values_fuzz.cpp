// The values in a compiled object, none of it written by us: any bytes must
// give an answer, values are found only as many as asked for, and the object
// read whole and a block at a time gives one answer.
#include "fuzz_input.h"
#include "memory_streams.h"
#include "values_object.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    const std::size_t count = size % 8;
    constgen_probe::CompiledValues whole = constgen_probe::readValues(input.text, 0, count, 1);
    testsupport::ChunkedSource object(input.blocks);
    constgen_probe::CompiledValues blocks = constgen_probe::readValues(object, 0, count, 1);
    require(whole.problem.empty() == blocks.problem.empty());
    require(!whole.problem.empty() || (whole.values.size() == count && blocks.values.size() == count));
    return 0;
}
