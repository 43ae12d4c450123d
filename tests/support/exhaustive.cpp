/*
 * Feeds a text to its reader in blocks of a set size, moving an offset on with each read.
 */
#include "exhaustive.h"

#include <algorithm>

namespace testsupport {

const std::vector<BlockShape> kBlockShapes = {
    {1, 16, 2}, {2, 16, 2}, {3, 16, 2}, {7, 16, 2}, {1, 64, 64}, {2, 64, 64}, {3, 64, 64}, {7, 64, 64},
};

std::size_t BlockSource::read(char* buffer, std::size_t capacity) {
    // The smallest limit wins: 10 bytes in blocks of 7 come as 7, 3 and then 0, which marks the
    // end, given room in the buffer.
    std::size_t count = std::min({capacity, block_, text_.size() - offset_});
    std::copy_n(text_.data() + offset_, count, buffer);
    offset_ += count;
    return count;
}

}  // namespace testsupport
