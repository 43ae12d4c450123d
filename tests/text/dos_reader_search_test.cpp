// The search for the next line that begins with a literal, which passes over
// CR LF text without cleaning it: every case must stop where a search of the
// clean lines would, in every buffer size and however the source's blocks
// fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "dos_reader.h"
#include "line_reader.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

using testsupport::ChunkedSource;
using namespace std::string_literals;  // "..."s keeps zero bytes

constexpr std::string_view kLiteral = "key{";

struct SearchCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> expected;  // the lines the search stops at
};
PRINT_CASE_NAME(SearchCase)

// Every line the search stops at, read whole after each stop.
std::vector<std::string> linesFound(ChunkedSource source, std::size_t capacity) {
    std::vector<char> buffer(capacity);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    dostext::LineReader lines(reader);
    std::vector<std::string> found;
    std::string_view line;
    while (reader.skipToLineStartingWith(kLiteral)) {
        EXPECT_EQ(reader.buffered().substr(0, kLiteral.size()), kLiteral.substr(0, reader.buffered().size()));
        EXPECT_TRUE(lines.next(line));
        found.emplace_back(line);
    }
    EXPECT_TRUE(reader.buffered().empty()) << "the search ended with text unconsumed";
    return found;
}

std::string joined(const std::vector<std::string>& chunks) {
    std::string text;
    for (const std::string& chunk : chunks) {
        text += chunk;
    }
    return text;
}

std::string manyCrLfLines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "x = 1;\r\n";
    }
    return text;
}

const std::vector<SearchCase> kSearchCases = {
    {"EmptyInput", {}, {}},
    {"NoMatch", {"abc\nkey\n"}, {}},
    {"AtTheVeryStart", {"key{ a\nx\n"}, {"key{ a"}},
    {"OnlyAtTheStartOfALine", {"a key{\nkey{b\n"}, {"key{b"}},
    {"AfterCrLf", {"x\r\nkey{\r\n"}, {"key{"}},
    {"EveryMatchInTurn", {"key{1\nkey{2\nkey{3"}, {"key{1", "key{2", "key{3"}},
    // A lone carriage return vanishes from the clean text: the literal it
    // stood in must still be found.
    {"LoneCarriageReturnInsideTheLiteral", {"x\r\nke\ry{1\r\n"}, {"key{1"}},
    {"LoneCarriageReturnBeforeTheLiteral", {"x\n\rkey{2\n"}, {"key{2"}},
    {"CarriageReturnAtTheEndOfABlock", {"x\r\nke\r", "y{3\r\n"}, {"key{3"}},
    {"CrLfSplitAcrossBlocks", {"x\r", "\nkey{4\n"}, {"key{4"}},
    {"BytesOfTheLiteralApartWithoutIt", {"k12{\nkey{5\n"}, {"key{5"}},
    {"LiteralInManyBlocks", {"k", "e", "y", "{", "\n"}, {"key{"}},
    {"LiteralAsTheLastBytes", {"x\nkey{"}, {"key{"}},
    {"FewerBytesThanTheLiteralAtTheEnd", {"x\nkey"}, {}},
    {"CtrlZEndsTheSearch", {"a\nkey{8\n\x1akey{9\n"}, {"key{8"}},
    {"ZeroBytesAreData", {"\0key{\nkey{\0\n"s}, {"key{\0"s}},
    {"AfterManyBlocksOfCrLfText", {manyCrLfLines(1000) + "key{7\r\n" + manyCrLfLines(10)}, {"key{7"}},
};

class LineSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(LineSearch, StopsAtEveryLineThatBeginsWithTheLiteral) {
    const std::string text = joined(GetParam().chunks);
    for (std::size_t capacity : {16, 23, 4096}) {
        EXPECT_EQ(linesFound(ChunkedSource(GetParam().chunks), capacity), GetParam().expected)
            << "the case's blocks, buffer of " << capacity;
        for (std::size_t block : {1, 3, 7}) {
            EXPECT_EQ(linesFound(ChunkedSource::cut(text, block), capacity), GetParam().expected)
                << "blocks of " << block << ", buffer of " << capacity;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineSearch, testing::ValuesIn(kSearchCases), testsupport::CaseName());

}  // namespace
