// The ways a text reaches the code in the tests: where the source's blocks
// end and how large the reader's and the writer's buffers are. One list, for
// the unit tests' tables and the exhaustive tests alike (the fuzzers draw
// their shapes from their input); a fault at a block boundary shows in one
// of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "memory_streams.h"

namespace testsupport {

struct BlockShape {
    std::size_t sourceBlock;
    std::size_t readerBuffer;
    std::size_t writerBuffer;
};

// Source blocks of 1, 2, 3, 5 and 7 bytes in the smallest buffers the reader
// and writer allow and in larger ones, and the whole text in one read into
// buffers of a few kilobytes.
extern const std::vector<BlockShape> kBlockShapes;

// "blocks of 3, buffers 16/2", for a failure's message.
std::string describe(const BlockShape& shape);

// What `convert(reader, writer)` writes for `input` reaching it in `shape`.
template <class Convert>
std::string convertInShape(const std::string& input, BlockShape shape, Convert convert) {
    ChunkedSource source = ChunkedSource::cut(input, shape.sourceBlock);
    return runConversion(source, shape.readerBuffer, shape.writerBuffer, convert);
}

}  // namespace testsupport
