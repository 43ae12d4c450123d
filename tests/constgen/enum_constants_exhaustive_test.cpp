// Every short input, converted through every block shape, against the plain
// model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enum_constants.h"
#include "exhaustive.h"
#include "text_models.h"

namespace {

TEST(EnumConstantsExhaustive, EveryShortInputInEveryBlockShape) {
    // The opening line and its near misses, closing lines, the comma that
    // cuts, line ends, carriage returns, Ctrl-Z and zero bytes.
    const std::vector<std::string> tokens = {
        "typedef enum {", "typedef enum { ",   "typedef enum{", "  typedef enum {", "}", " }", ",", "x", "\n", "\r",
        "\x1a",           std::string(1, '\0')};
    // Twelve tokens: one fewer in a sequence keeps it as fast as the others.
    testsupport::expectEveryShortInputMatches(
        "constgen", tokens, testsupport::kExhaustiveTokens - 1, testsupport::modelConvertEnums,
        [](const std::string& input, testsupport::BlockShape shape) {
            return testsupport::convertInShape(input, shape, constgen::convertEnums);
        });
}

}  // namespace
