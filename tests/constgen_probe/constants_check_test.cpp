// The constants check's verdicts: constgen's lines for a header against the
// enumerations and values the compiler gave, at the header's own lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants_check.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

using constgen_probe::Enumeration;
using constgen_probe::Value;

// Each row's enumerations and values are written by hand, so no compiler runs here, and their line
// numbers must stay in step with the header text.
struct CheckCase {
    const char* name;
    std::string header;
    std::vector<Enumeration> enumerations;
    // One flat list across all enumerations, in enumerator order: in the near-miss row the first
    // three belong to kColours, the fourth to ONE and the fifth to TWO. Each is a sign and a
    // magnitude, so {true, 3} is -3.
    std::vector<Value> values;
    std::vector<std::string> expected;  // "LINE: error|warning: TEXT"
    // Separate from the messages because warnings alone don't fail a header: the near-miss row
    // expects two and still passes.
    bool passes;
};
PRINT_CASE_NAME(CheckCase)

class ConstantsCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ConstantsCheck, ReportsEachProblemAtItsLine) {
    const CheckCase& row = GetParam();
    testsupport::ChunkedSource source({row.header});
    // The reader works in this storage, so it has to outlive the reader. The near-miss header is
    // 112 bytes long and can't fit in 64 at once, so that row also covers a header read in pieces.
    std::vector<char> buffer(64);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    constgen_probe::CheckResult result = constgen_probe::checkConstants(reader, row.enumerations, row.values);
    std::vector<std::string> messages;
    for (const constgen_probe::CheckMessage& message : result.messages) {
        messages.push_back(std::to_string(message.line) + (message.isError ? ": error: " : ": warning: ") +
                           message.text);
    }
    // The whole list is compared, so an extra, missing or reordered message fails the row.
    EXPECT_EQ(messages, row.expected);
    EXPECT_EQ(result.passed(), row.passes);
}

// Lines end in CR LF here and in a bare LF in the headers written out in the rows, so both endings
// are covered.
const std::string kColour = "typedef enum {\r\n    RED,\r\n    GREEN,\r\n    BLUE\r\n} Colour;\r\n";
const Enumeration kColours{1, "", {{"RED", 2}, {"GREEN", 3}, {"BLUE", 4}}};

// constgen counts members from 0 whatever an initialiser says: with GREEN = 4 it still numbers
// GREEN 1 and BLUE 2, while the enumeration gives 4 and 5, so both lines are errors.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantsCheck,
    testing::ValuesIn(std::vector<CheckCase>{
        {"PlainHeaderPasses", kColour, {kColours}, {{false, 0}, {false, 1}, {false, 2}}, {}, true},
        {"AWrongNumberNamesTheValue",
         kColour,
         {kColours},
         {{false, 0}, {false, 4}, {true, 3}},
         {"3: error: GREEN: constgen numbers it 1, the enumeration gives it 4",
          "4: error: BLUE: constgen numbers it 2, the enumeration gives it -3"},
         false},
        {"AnInitialiserLineSaysWhatItShouldGive",
         "typedef enum {\n    RED,\n    GREEN = 4,\n    BLUE\n} Colour;\n",
         {kColours},
         {{false, 0}, {false, 4}, {false, 5}},
         {"3: error: not a plain member name; constgen writes \"#define     GREEN = 4 1\", the enumeration gives "
          "GREEN 4",
          "4: error: BLUE: constgen numbers it 2, the enumeration gives it 5"},
         false},
        {"AHiddenOrMisspeltMember",
         "typedef enum {\n    RED,\n    GREN\n} Colour;\n",
         {{1, "", {{"RED", 2}}}},
         {{false, 0}},
         {"3: error: GREN: the compiler sees no enumerator of that name in this header (hidden by an #if, or "
          "misspelt); constgen writes \"#define GREN 1\""},
         false},
        // Right lines for the others, but no line for the last enumerator.
        {"AnEnumeratorWithoutALine",
         "typedef enum {\n    RED,\n    BLUE, LAST = BLUE\n} Colour;\n",
         {{1, "", {{"RED", 2}, {"BLUE", 3}, {"LAST", 3}}}},
         {{false, 0}, {false, 1}, {false, 1}},
         {"3: error: LAST: an enumerator that constgen writes no line for"},
         false},
        {"ANearMissOpeningIsOnlyAWarning",
         kColour + "typedef enum{\n    ONE\n} Count;\nenum tag {\n    TWO\n};\n",
         {kColours, {6, "", {{"ONE", 7}}}, {9, "", {{"TWO", 10}}}},
         {{false, 0}, {false, 1}, {false, 2}, {false, 0}, {false, 0}},
         {"6: warning: constgen converts no line of this enumeration (its first enumerator is ONE): only a line "
          "that is exactly \"typedef enum {\" opens a block",
          "9: warning: constgen converts no line of this enumeration (its first enumerator is TWO): only a line "
          "that is exactly \"typedef enum {\" opens a block"},
         true},
        {"ABlockTheCompilerDoesNotSee",
         "#if 0\ntypedef enum {\n    GONE\n} Gone;\n#endif\n",
         {},
         {},
         {"3: error: GONE: the compiler sees no enumerator of that name in this header (hidden by an #if, or "
          "misspelt); constgen writes \"#define GONE 0\""},
         false},
    }),
    testsupport::CaseName());

}  // namespace
