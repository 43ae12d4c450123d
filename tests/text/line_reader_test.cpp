// Lines of any length out of a DOS text file, wherever the source's blocks
// and the reader's buffer end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_reader.h"
#include "file_error.h"
#include "line_reader.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

using testsupport::ChunkedSource;

struct LineCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> expected;
};
PRINT_CASE_NAME(LineCase)

const std::vector<LineCase> kLineCases = {
    {"NoInputNoLine", {}, {}},
    {"LastLineWithLineFeedGivesNoExtraLine", {"a\nb\n"}, {"a", "b"}},
    {"LastLineWithoutLineFeed", {"a\nb"}, {"a", "b"}},
    {"EmptyLines", {"\n\n"}, {"", ""}},
    {"CrLfLineEnds", {"a\r", "\nb\r\n"}, {"a", "b"}},
    {"LineLongerThanTheBuffer", {std::string(100, 'x') + "\ny"}, {std::string(100, 'x'), "y"}},
    {"LineInManySmallBlocks", {"ty", "pe", "def", "\n", "x"}, {"typedef", "x"}},
    {"CtrlZInsideALine",
     {"ab\x1a"
      "cd\n"},
     {"ab"}},
};

class LineReaderLines : public testing::TestWithParam<LineCase> {};

TEST_P(LineReaderLines, SplitsAtLineFeeds) {
    ChunkedSource source(GetParam().chunks);
    EXPECT_EQ(testsupport::readAllLines(source, 16), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReaderLines, testing::ValuesIn(kLineCases), testsupport::CaseName());

// Once the data has ended (here at a Ctrl-Z), asking again reads nothing
// more: text behind the Ctrl-Z never turns into a line.
TEST(LineReader, TheEndStaysTheEnd) {
    ChunkedSource source({"a\n\x1a", "b\n"});
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    dostext::LineReader lines(reader);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_FALSE(lines.next(line));
    EXPECT_FALSE(lines.next(line));
}

// A failing source must not look like a short file.
TEST(LineReader, ReadErrorIsNotTheEnd) {
    ChunkedSource source({"a\nb"}, /*failAtEnd=*/true);
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    dostext::LineReader lines(reader);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "a");
    EXPECT_THROW(lines.next(line), host::FileError);
}

}  // namespace
