// The constants check's verdicts: constgen's lines for a header against the
// enumerations and values the compiler gave, at the header's own lines as
// the compiler numbers them, which its line ends may set apart from
// constgen's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants_check.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

using constgen_probe::Enumeration;
using constgen_probe::Value;

struct CheckCase {
    const char* name;
    std::string header;
    std::vector<Enumeration> enumerations;
    std::vector<Value> values;
    std::vector<std::string> expected;  // "LINE: error|warning: TEXT"
    // "WRONG of MEMBERS wrong, WITHOUT without a line": the counts the
    // check's summary gives.
    std::string tally;
    // Separate from the messages because warnings alone don't fail a header: the near-miss row
    // expects two and still passes.
    bool passes;
};
PRINT_CASE_NAME(CheckCase)

class ConstantsCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ConstantsCheck, ReportsEachProblemAtItsLine) {
    const CheckCase& row = GetParam();
    testsupport::ChunkedSource source({row.header});
    constgen_probe::CheckResult result = constgen_probe::checkConstants(source, row.enumerations, row.values, 64);
    std::vector<std::string> messages;
    for (const constgen_probe::CheckMessage& message : result.messages) {
        messages.push_back(std::to_string(message.line) + (message.isError ? ": error: " : ": warning: ") +
                           message.text);
    }
    EXPECT_EQ(messages, row.expected);
    EXPECT_EQ(std::to_string(result.wrongMemberLines) + " of " + std::to_string(result.memberLines) + " wrong, " +
                  std::to_string(result.enumeratorsWithoutLine) + " without a line",
              row.tally);
    EXPECT_EQ(result.passed(), row.passes);
}

// Lines end in CR LF here and in a bare LF in the headers written out in the rows, so both endings
// are covered.
const std::string kColour = "typedef enum {\r\n    RED,\r\n    GREEN,\r\n    BLUE\r\n} Colour;\r\n";
const Enumeration kColours{1, "", {{"RED", 2}, {"GREEN", 3}, {"BLUE", 4}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantsCheck,
    testing::ValuesIn(std::vector<CheckCase>{
        {"PlainHeaderPasses",
         kColour,
         {kColours},
         {{false, 0}, {false, 1}, {false, 2}},
         {},
         "0 of 3 wrong, 0 without a line",
         true},
        {"AWrongNumberNamesTheValue",
         kColour,
         {kColours},
         {{false, 0}, {false, 4}, {true, 3}},
         {"3: error: GREEN: constgen numbers it 1, the enumeration gives it 4",
          "4: error: BLUE: constgen numbers it 2, the enumeration gives it -3"},
         "2 of 3 wrong, 0 without a line",
         false},
        {"AnInitialiserLineSaysWhatItShouldGive",
         "typedef enum {\n    RED,\n    GREEN = 4,\n    BLUE\n} Colour;\n",
         {kColours},
         {{false, 0}, {false, 4}, {false, 5}},
         {"3: error: not a plain member name; constgen writes \"#define     GREEN = 4 1\", the enumeration gives "
          "GREEN 4",
          "4: error: BLUE: constgen numbers it 2, the enumeration gives it 5"},
         "2 of 3 wrong, 0 without a line",
         false},
        {"AHiddenOrMisspeltMember",
         "typedef enum {\n    RED,\n    GREN\n} Colour;\n",
         {{1, "", {{"RED", 2}}}},
         {{false, 0}},
         {"3: error: GREN: the compiler sees no enumerator of that name in this header (hidden by an #if, or "
          "misspelt); constgen writes \"#define GREN 1\""},
         "1 of 2 wrong, 0 without a line",
         false},
        // Right lines for the others, but no line for the last enumerator.
        {"AnEnumeratorWithoutALine",
         "typedef enum {\n    RED,\n    BLUE, LAST = BLUE\n} Colour;\n",
         {{1, "", {{"RED", 2}, {"BLUE", 3}, {"LAST", 3}}}},
         {{false, 0}, {false, 1}, {false, 1}},
         {"3: error: LAST: an enumerator that constgen writes no line for"},
         "0 of 2 wrong, 1 without a line",
         false},
        {"ANearMissOpeningIsOnlyAWarning",
         kColour + "typedef enum{\n    ONE\n} Count;\nenum tag {\n    TWO\n};\n",
         {kColours, {6, "", {{"ONE", 7}}}, {9, "", {{"TWO", 10}}}},
         {{false, 0}, {false, 1}, {false, 2}, {false, 0}, {false, 0}},
         {"6: warning: constgen converts no line of this enumeration (its first enumerator is ONE): only a line "
          "that is exactly \"typedef enum {\" opens a block",
          "9: warning: constgen converts no line of this enumeration (its first enumerator is TWO): only a line "
          "that is exactly \"typedef enum {\" opens a block"},
         "0 of 3 wrong, 0 without a line",
         true},
        {"ABlockTheCompilerDoesNotSee",
         "#if 0\ntypedef enum {\n    GONE\n} Gone;\n#endif\n",
         {},
         {},
         {"3: error: GONE: the compiler sees no enumerator of that name in this header (hidden by an #if, or "
          "misspelt); constgen writes \"#define GONE 0\""},
         "1 of 1 wrong, 0 without a line",
         false},
        // The compiler ends a line at the lone carriage return, inside a
        // comment that constgen reads on past it: GREEN is no line of its own.
        {"ALoneCarriageReturnEndsTheCompilersLineOnly",
         "typedef enum {\n    RED, // red\r    GREEN,\n    BLUE\n} Colour;\n",
         {{1, "", {{"RED", 2}, {"GREEN", 3}, {"BLUE", 4}}}},
         {{false, 0}, {false, 1}, {false, 2}},
         {"2: error: not a plain member name; constgen writes \"#define     RED, // red    GREEN 0\"",
          "4: error: BLUE: constgen numbers it 1, the enumeration gives it 2"},
         "2 of 2 wrong, 0 without a line",
         false},
        {"CarriageReturnsBeforeCrLfAreLinesOfTheirOwn",
         "typedef enum {\r\r\n    RED,\r\r\n    GREEN\r\n} Colour;\r\n",
         {{1, "", {{"RED", 3}, {"GREEN", 5}}}},
         {{false, 0}, {false, 4}},
         {"5: error: GREEN: constgen numbers it 1, the enumeration gives it 4"},
         "1 of 2 wrong, 0 without a line",
         false},
        // The `enum` the opening holds is on the compiler's second line.
        {"AnOpeningSplitByALoneCarriageReturn",
         "typedef \renum {\n    RED\r\n} Colour;\n",
         {{2, "", {{"RED", 3}}}},
         {{false, 0}},
         {},
         "0 of 1 wrong, 0 without a line",
         true},
        // The compiler reads a Ctrl-Z in a comment as any other character.
        {"EnumeratorsBehindACtrlZHaveNoLine",
         "typedef enum {\n    RED, /* \x1a */\n    GREEN\n} Colour;\nenum {\n    AFTER\n};\n",
         {{1, "", {{"RED", 2}, {"GREEN", 3}}}, {5, "", {{"AFTER", 6}}}},
         {{false, 0}, {false, 1}, {false, 0}},
         {"3: error: GREEN: an enumerator that constgen writes no line for (behind a Ctrl-Z, where constgen's "
          "text ends)",
          "6: error: AFTER: an enumerator that constgen writes no line for (behind a Ctrl-Z, where constgen's "
          "text ends)"},
         "0 of 1 wrong, 2 without a line",
         false},
        // The error stands at the compiler's line of the member's text, past
        // a lone carriage return that the line begins with.
        {"ANotPlainMemberAfterALoneCarriageReturn",
         "typedef enum {\n    RED,\n  \r  GREEN = 4\n} Colour;\n",
         {{1, "", {{"RED", 2}, {"GREEN", 4}}}},
         {{false, 0}, {false, 4}},
         {"4: error: not a plain member name; constgen writes \"#define     GREEN = 4 1\", the enumeration gives "
          "GREEN 4"},
         "1 of 2 wrong, 0 without a line",
         false},
    }),
    testsupport::CaseName());

}  // namespace

namespace {

// Where the compiler's lines stand in constgen's: each place is constgen's
// line and column, and the compiler's line there.
struct Place {
    std::uint64_t line;
    std::uint64_t column;
    std::uint64_t compilerLine;
};

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<Place> places;
    // Each of constgen's lines from the first: the compiler's first and last.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
};
PRINT_CASE_NAME(LinesCase)

class CompilerLines : public testing::TestWithParam<LinesCase> {};

TEST_P(CompilerLines, MapConstgensLinesToTheCompilers) {
    const LinesCase& row = GetParam();
    // Whole, and a byte at a time: a CR LF may be cut between two blocks.
    for (bool byteAtATime : {false, true}) {
        constgen_probe::CompilerLines lines;
        if (byteAtATime) {
            for (char c : row.bytes) {
                lines.add(std::string_view(&c, 1));
            }
        } else {
            lines.add(row.bytes);
        }
        for (const Place& place : row.places) {
            EXPECT_EQ(lines.lineAt(place.line, place.column), place.compilerLine)
                << place.line << ":" << place.column << ", a byte at a time: " << byteAtATime;
        }
        for (std::size_t i = 0; i < row.spans.size(); ++i) {
            EXPECT_EQ(lines.firstOf(i + 1), row.spans[i].first) << "line " << i + 1;
            EXPECT_EQ(lines.lastOf(i + 1), row.spans[i].second) << "line " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompilerLines,
                         testing::ValuesIn(std::vector<LinesCase>{
                             {"LineFeeds", "a\nbc\nd", {{2, 1, 2}}, {{1, 1}, {2, 2}, {3, 3}}},
                             {"CrLf", "a\r\nbc\r\nd\r\n", {{2, 1, 2}}, {{1, 1}, {2, 2}, {3, 3}}},
                             // "b" is the byte after the "a" in constgen's text.
                             {"ALoneCarriageReturn", "a\rb\nc", {{1, 0, 1}, {1, 1, 2}, {2, 0, 3}}, {{1, 2}, {3, 3}}},
                             {"OneLoneBeforeCrLf", "a\r\r\nb\n", {{1, 0, 1}, {2, 0, 3}}, {{1, 2}, {3, 3}}},
                             {"LoneOnesInARow", "\r\rab\rc\n", {{1, 0, 3}, {1, 2, 4}}, {{1, 4}, {5, 5}}},
                             {"ALoneOneAtTheEnd", "a\nb\r", {{2, 0, 2}}, {{1, 1}, {2, 2}}},
                             // Behind a Ctrl-Z constgen reads nothing: no line end counts.
                             {"CtrlZInMidLine", "a\nb\x1a\rc\nd\n", {{2, 0, 2}, {2, 5, 2}}, {{1, 1}, {2, 2}}},
                             // The compiler skips a byte order mark, constgen keeps its bytes:
                             // neither counts it a line.
                             {"ByteOrderMark",
                              "\xEF\xBB\xBF"
                              "a\rb\nc",
                              {{1, 3, 1}, {1, 4, 2}},
                              {{1, 2}, {3, 3}}},
                             {"Empty", "", {{1, 0, 1}}, {{1, 1}}},
                         }),
                         testsupport::CaseName());

}  // namespace
