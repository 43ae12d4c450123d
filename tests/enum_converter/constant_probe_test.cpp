// The constants check's probe: the member lines it finds must be exactly the
// lines constgen writes, at the right line of the input, and whatever a line
// holds must reach the compiler as a well-formed string literal.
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

struct ProbeResult {
    std::string copy;
    std::string probe;
};

ProbeResult writeProbe(const std::string& input, constgen::ProbeLanguage language) {
    testsupport::ChunkedSource source({input});
    std::vector<char> buffer(64);
    dostext::DosReader in(source, buffer.data(), buffer.size());
    testsupport::StringSink copy;
    testsupport::StringSink probe;
    constgen::writeConstantProbe(in, copy, probe, {"dir/colour.h", "/work/copy/colour.h"}, language);
    return {copy.text, probe.text};
}

TEST(ConstantProbe, CopiesTheTextAsConstgenReadsItAndAssertsAtEachMembersLine) {
    // CR LF, a lone carriage return, a member line longer than the reader's
    // buffer, a second block numbered from 0 again, and a Ctrl-Z with text
    // behind it that is no C.
    const std::string longName(100, 'L');
    const std::string input = "/* c */\r\ntypedef enum {\r\n    RED,\r\n    GR\rEEN = 4,\r\n  " + longName +
                              "\r\n} Colour;\r\ntypedef enum {\r\n    ONE\r\n}\r\n\x1a}}} not C";
    ProbeResult c = writeProbe(input, constgen::ProbeLanguage::C);
    EXPECT_EQ(c.copy, "#line 1 \"dir/colour.h\"\n/* c */\ntypedef enum {\n    RED,\n    GREEN = 4,\n  " + longName +
                          "\n} Colour;\ntypedef enum {\n    ONE\n}\n");
    EXPECT_EQ(
        c.probe,
        "#include \"/work/copy/colour.h\"\n"
        "#line 3 \"dir/colour.h\"\n"
        "_Static_assert(RED == 0, \"RED: constgen numbers it 0, the enumeration gives it another "
        "value\");\n"
        "#line 4 \"dir/colour.h\"\n"
        "_Static_assert(0, \"not a plain member name; constgen writes \\\"#define     GREEN = 4 1\\\"\");\n"
        "#line 5 \"dir/colour.h\"\n"
        "_Static_assert(" +
            longName + " == 2, \"" + longName +
            ": constgen numbers it 2, the enumeration gives it another value\");\n"
            "#line 8 \"dir/colour.h\"\n"
            "_Static_assert(ONE == 0, \"ONE: constgen numbers it 0, the enumeration gives it another value\");\n");

    ProbeResult cxx = writeProbe(input, constgen::ProbeLanguage::Cxx);
    EXPECT_EQ(cxx.copy, c.copy);
    EXPECT_EQ(cxx.probe.find("_Static_assert"), std::string::npos);
    EXPECT_NE(cxx.probe.find("static_assert(RED == 0, "), std::string::npos);
}

TEST(ConstantProbe, RefusesACopyNameThatAnIncludeCannotHold) {
    testsupport::ChunkedSource source({"x\n"});
    std::vector<char> buffer(64);
    dostext::DosReader in(source, buffer.data(), buffer.size());
    testsupport::StringSink copy;
    testsupport::StringSink probe;
    EXPECT_THROW(constgen::writeConstantProbe(in, copy, probe, {"in.h", "a\"b.h"}, constgen::ProbeLanguage::C),
                 std::invalid_argument);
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
