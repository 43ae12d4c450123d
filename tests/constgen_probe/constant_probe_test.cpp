// The constants check's view of constgen: the member lines it finds must be
// exactly the lines constgen writes, and whatever a line holds must reach the
// compiler as a well-formed string literal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constant_probe.h"
#include "exhaustive.h"
#include "line_reader.h"
#include "member_lines.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "text_models.h"

namespace {

using namespace std::string_literals;  // "..."s keeps zero bytes

// The lines constgen would write, made from the member lines the probe finds.
void defineFoundMembers(dostext::DosReader& in, dostext::DosWriter& out) {
    dostext::LineReader lines(in);
    constgen::MemberLineFinder finder;
    std::string_view line;
    while (lines.next(line)) {
        if (std::optional<constgen::MemberLine> found = finder.take(line)) {
            out.write("#define ");
            out.write(found->member);
            out.write(" " + std::to_string(found->number) + "\n");
        }
    }
}

TEST(ConstantProbe, FindsTheMemberLinesConstgenConvertsInEveryShortInput) {
    const std::vector<std::string> tokens = {"typedef enum {", "typedef enum{",     "}", " }", ",", "x", "\n", "\r",
                                             "\x1a",           std::string(1, '\0')};
    testsupport::expectEveryShortInputMatches("member lines", tokens, testsupport::kExhaustiveTokens - 1,
                                              testsupport::modelConvertEnums,
                                              [](const std::string& input, testsupport::BlockShape shape) {
                                                  return testsupport::convertInShape(input, shape, defineFoundMembers);
                                              });
}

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
