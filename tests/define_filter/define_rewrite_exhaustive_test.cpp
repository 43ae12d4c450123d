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
    testsupport::expectEveryShortInputMatches("dashfix", tokens, testsupport::kExhaustiveTokens,
                                              testsupport::modelRewriteDefines,
                                              [](const std::string& input, testsupport::BlockShape shape) {
                                                  testsupport::BlockSource source(input, shape.sourceBlock);
                                                  testsupport::StringSink sink;
                                                  std::vector<char> inBuffer(shape.readerBuffer);
                                                  std::vector<char> outBuffer(shape.writerBuffer);
                                                  dostext::DosReader in(source, inBuffer.data(), inBuffer.size());
                                                  dostext::DosWriter out(sink, outBuffer.data(), outBuffer.size());
                                                  dashfix::rewriteDefines(in, out);
                                                  return sink.text;
                                              });
}

}  // namespace
