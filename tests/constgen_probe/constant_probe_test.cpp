// What the check's messages and the compiler's sources are made of: whatever
// a line holds must reach the compiler as a well-formed string literal, and
// only one identifier is a plain member name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constant_probe.h"
#include "named_cases.h"

namespace {

struct TextCase {
    const char* name;
    std::string text;
    std::string expected;
};
PRINT_CASE_NAME(TextCase)

class QuotedForC : public testing::TestWithParam<TextCase> {};

TEST_P(QuotedForC, MeansTheSameBytes) { EXPECT_EQ(constgen::quotedForC(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, QuotedForC,
                         testing::ValuesIn(std::vector<TextCase>{
                             {"PlainTextAsItIs", "#define   A, /* x 0", "\"#define   A, /* x 0\""},
                             {"QuotesAndBackslashes", "say \"\\\"", "\"say \\\"\\\\\\\"\""},
                             // "??/" would be a backslash to a compiler that reads trigraphs.
                             {"QuestionMarksCantFormTrigraphs", "?\?/", "\"\\?\\?/\""},
                             // Three digits always: the "7" behind the tab stays a character.
                             {"ControlBytesInThreeOctalDigits", "\t7\x1b", "\"\\0117\\033\""},
                             {"BytesOutsideAscii", "caf\xc3\xa9\x7f", "\"caf\\303\\251\\177\""},
                         }),
                         testsupport::CaseName());

class PlainMemberName : public testing::TestWithParam<TextCase> {};

TEST_P(PlainMemberName, IsOneIdentifierBetweenBlanks) {
    EXPECT_EQ(constgen::plainMemberName(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainMemberName,
                         testing::ValuesIn(std::vector<TextCase>{
                             {"Indented", "    RED", "RED"},
                             {"TabsAndTrailingBlanks", "\t_Red_2 \t", "_Red_2"},
                             {"ZeroAfterTheFirstCharacter", "LEVEL_0", "LEVEL_0"},
                             {"Initialiser", "    RED = 4", ""},
                             {"Empty", "", ""},
                             {"OnlyBlanks", "  \t", ""},
                             {"StartsWithADigit", "2RED", ""},
                             {"CommentAfterTheName", "RED /* r */", ""},
                             {"TwoNames", "A, B", ""},
                             {"ClosingLineIndented", "  } Colour;", ""},
                             {"PreprocessorLine", "#if X", ""},
                             {"DollarIsNoIdentifierCharacter", "A$", ""},
                         }),
                         testsupport::CaseName());

}  // namespace
