// Every short input, rewritten through every block shape, against the plain
// model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "define_rewrite.h"
#include "exhaustive.h"
#include "text_models.h"

namespace {

TEST(DefineRewriteExhaustive, EveryShortInputInEveryBlockShape) {
    // What decides the result: the word and its near misses, line ends,
    // carriage returns, Ctrl-Z and zero bytes.
    const std::vector<std::string> tokens = {"-define", "-defin", "-",  "e",    "#",
                                             "x",       "\n",     "\r", "\x1a", std::string(1, '\0')};
    testsupport::expectEveryShortInputMatches(
        "dashfix", tokens, testsupport::kExhaustiveTokens, testsupport::modelRewriteDefines,
        [](const std::string& input, testsupport::BlockShape shape) {
            return testsupport::convertInShape(input, shape, dashfix::rewriteDefines);
        });
}

}  // namespace
