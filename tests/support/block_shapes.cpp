/*
 * Defines the shapes that texts are cut into and spells a shape out for messages.
 */
#include "block_shapes.h"

#include <algorithm>

namespace testsupport {

// A row gives source block, reader buffer and writer buffer. In {7, 23, 64} neither 7 nor 23
// divides the other, so block ends and buffer ends keep shifting against each other.
const std::vector<BlockShape> kBlockShapes = {
    {1, 16, 2},  {2, 16, 2},  {3, 16, 2}, {7, 16, 2},  {1, 64, 64},           {2, 64, 64},
    {3, 64, 64}, {7, 64, 64}, {5, 16, 8}, {7, 23, 64}, {1 << 20, 4096, 4096},
};

std::string describe(const BlockShape& shape) {
    return "blocks of " + std::to_string(shape.sourceBlock) + ", buffers " + std::to_string(shape.readerBuffer) + "/" +
           std::to_string(shape.writerBuffer);
}

}  // namespace testsupport
