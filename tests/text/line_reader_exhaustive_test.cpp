// Every short input, read as lines through every block shape, against the
// plain model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exhaustive.h"
#include "memory_streams.h"
#include "text_models.h"

namespace {

TEST(LineReaderExhaustive, EveryShortInputInEveryBlockShape) {
    // What decides the lines: line ends, carriage returns, Ctrl-Z, zero bytes.
    const std::vector<std::string> tokens = {"-define", "-", "x", "\n", "\r", "\x1a", std::string(1, '\0')};
    testsupport::expectEveryShortInputMatches(
        "line reader", tokens, testsupport::kExhaustiveTokens, testsupport::modelLines,
        [](const std::string& input, testsupport::BlockShape shape) {
            testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(input, shape.sourceBlock);
            return testsupport::readAllLines(source, shape.readerBuffer);
        });
}

}  // namespace
