// How a fuzz input is read: its first bytes choose the reader's buffer size
// and where the source's blocks end, the rest is the text. The text layer
// must give the same result whatever these choices are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos_reader.h"
#include "dos_writer.h"
#include "memory_streams.h"

namespace fuzzing {

// A property of the code that must hold for every input: a finding when not.
inline void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

struct FuzzInput {
    std::size_t capacity = 16;  // the reader's and writer's buffer size
    std::vector<std::string> blocks;
    std::string text;
};

// Byte 0: buffer size (16 to 271). Byte 1: how many block lengths follow
// (0 to 15); each following byte is a block length (1 to 256), used in turn
// until the text is cut up.
inline FuzzInput readFuzzInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    std::size_t at = 0;
    if (at < size) {
        input.capacity = 16 + data[at++];
    }
    std::vector<std::size_t> lengths;
    if (at < size) {
        for (std::size_t count = data[at++] % 16; count > 0 && at < size; --count) {
            lengths.push_back(std::size_t{data[at++]} + 1);
        }
    }
    input.text.assign(reinterpret_cast<const char*>(data) + at, size - at);
    if (lengths.empty()) {
        lengths.push_back(input.text.size() + 1);
    }
    for (std::size_t offset = 0, turn = 0; offset < input.text.size(); ++turn) {
        std::size_t length = lengths[turn % lengths.size()];
        input.blocks.push_back(input.text.substr(offset, length));
        offset += length;
    }
    return input;
}

// Runs `convert(reader, writer)` on the input's blocks through buffers of the
// input's size; returns all that was written.
template <class Convert>
std::string convertInBlocks(const FuzzInput& input, Convert convert) {
    testsupport::ChunkedSource source(input.blocks);
    return testsupport::runConversion(source, input.capacity, input.capacity, convert);
}

}  // namespace fuzzing
