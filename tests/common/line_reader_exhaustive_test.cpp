// Every short input, read as lines through every block shape, against the
// plain model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_reader.h"
#include "exhaustive.h"
#include "line_reader.h"
#include "text_models.h"

namespace {

// Each call of the lambda builds its own source, buffer and reader, so no state passes from one
// input or shape to the next. The zero byte among the tokens is built with an explicit length,
// because a plain "\0" literal would become an empty string.
TEST(LineReaderExhaustive, EveryShortInputInEveryBlockShape) {
    // What decides the lines: line ends, carriage returns, Ctrl-Z, zero bytes.
    const std::vector<std::string> tokens = {"-define", "-", "x", "\n", "\r", "\x1a", std::string(1, '\0')};
    testsupport::expectEveryShortInputMatches("line reader", tokens, testsupport::kExhaustiveTokens,
                                              testsupport::modelLines,
                                              [](const std::string& input, testsupport::BlockShape shape) {
                                                  testsupport::BlockSource source(input, shape.sourceBlock);
                                                  // Declared before the reader, which is given a bare
                                                  // pointer into it, so the buffer outlives its user.
                                                  std::vector<char> buffer(shape.readerBuffer);
                                                  dostext::DosReader reader(source, buffer.data(), buffer.size());
                                                  dostext::LineReader lines(reader);
                                                  std::vector<std::string> got;
                                                  std::string_view line;
                                                  while (lines.next(line)) {
                                                      // The view owns no bytes; the copy lets the result
                                                      // outlive the buffer, which ends with this call.
                                                      got.emplace_back(line);
                                                  }
                                                  return got;
                                              });
}

}  // namespace
