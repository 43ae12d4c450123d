// Which enumerations of the preprocessor's output are the header's, and how a
// program that includes the header names their enumerators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "named_cases.h"
#include "preprocessed_enums.h"

namespace {

using constgen_probe::SourceLanguage;

struct ScanCase {
    const char* name;
    SourceLanguage language;
    std::string preprocessed;
    // "LINE:" for each enumeration, then "NAME=EXPRESSION@LINE" for each
    // enumerator, all joined by spaces.
    std::string expected;
};
PRINT_CASE_NAME(ScanCase)

std::string described(const constgen_probe::HeaderEnumerations& found) {
    std::string text;
    for (const constgen_probe::Enumeration& enumeration : found.enumerations) {
        text += (text.empty() ? "" : " ") + std::to_string(enumeration.line) + ":";
        for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
            text += " " + enumerator.name + "=" + enumeration.scope + enumerator.name + "@" +
                    std::to_string(enumerator.line);
        }
    }
    return text;
}

// Line markers as GCC and Clang write them.
const std::string kHeader = "# 1 \"/src/colour.h\"\n";

class PreprocessedEnums : public testing::TestWithParam<ScanCase> {};

TEST_P(PreprocessedEnums, FindsTheHeadersOwnEnumerations) {
    const ScanCase& row = GetParam();
    EXPECT_EQ(described(constgen_probe::findHeaderEnumerations(row.preprocessed, "/src/colour.h", row.language)),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"TypedefWithInitialisersAndExpressions", SourceLanguage::C,
         kHeader + "typedef enum {\n RED,\n GREEN = (1 << 2),\n BLUE = f(1, RED) + 3,\n} Colour;\n",
         "1: RED=RED@2 GREEN=GREEN@3 BLUE=BLUE@4"},
        // Line markers move the count; flags after the name are passed over.
        {"LinesFollowTheMarkers", SourceLanguage::C, "# 1 \"x.c\"\n# 40 \"/src/colour.h\" 1 3\n\nenum { A,\n B };\n",
         "41: A=A@41 B=B@42"},
        {"TheMarkersOfOthersAndOfLineDirectives", SourceLanguage::C,
         kHeader + "# 1 \"/usr/include/base.h\" 1\nenum base { BASE };\n# 3 \"/src/colour.h\" 2\nenum { MINE };\n"
                   "#line 9 \"/usr/include/other.h\"\nenum { OTHER };\n",
         "3: MINE=MINE@3"},
        // The keyword is the header's, the names another file's.
        {"XMacroListInAnotherHeader", SourceLanguage::C,
         kHeader + "enum {\n# 1 \"/src/list.h\" 1\n ONE, TWO,\n# 3 \"/src/colour.h\" 2\n LAST };\n",
         "1: ONE=ONE@0 TWO=TWO@0 LAST=LAST@3"},
        {"UsesOfATagAreNoDefinitions", SourceLanguage::C,
         kHeader + "enum colour c;\ntypedef enum colour Colour;\nint f(enum colour x);\nenum colour { A };\n",
         "4: A=A@4"},
        {"TaggedAnonymousAndTwoOnOneLine", SourceLanguage::C, kHeader + "enum t { A }; enum { B = 2 } b;\n",
         "1: A=A@1 1: B=B@1"},
        {"AttributesWhereverTheyStand", SourceLanguage::C,
         kHeader + "enum __attribute__((packed)) small { A __attribute__((deprecated)) = 1, B } "
                   "__attribute__((aligned(4)));\n",
         "1: A=A@1 B=B@1"},
        // In C an enumeration in a struct belongs to the file; in a
        // function it can't be named from outside.
        {"CStructsAreOpenFunctionsAreNot", SourceLanguage::C,
         kHeader + "struct s { enum { IN_STRUCT } e; };\nstatic void f(void) { enum { IN_FUNCTION }; }\n"
                   "static int v[] = { 1, 2 };\nenum { AFTER };\n",
         "1: IN_STRUCT=IN_STRUCT@1 4: AFTER=AFTER@4"},
        {"LiteralsAndCommentsHideNothing", SourceLanguage::C,
         kHeader + "const char *s = \"enum { NOT };\"; /* enum { NOR } */\nchar c = '}';\nenum { YES };\n",
         "3: YES=YES@3"},
        {"GccWiderEnumerators", SourceLanguage::C, kHeader + "enum { WIDE = 0x100000000LL, W2 = 1'0 };\n",
         "1: WIDE=WIDE@1 W2=W2@1"},
        {"CxxScopedLeftOutFixedTypeKept", SourceLanguage::Cxx,
         kHeader + "enum class Scoped { S };\nenum struct Also : int { T };\nenum Fixed : unsigned long long "
                   "{ BIG = ~0ULL };\nenum Opaque : int;\n",
         "3: BIG=BIG@3"},
        {"CxxNamespacesQualify", SourceLanguage::Cxx,
         kHeader + "namespace a { namespace b::c { enum { DEEP }; } enum { A_ONLY }; }\nnamespace { enum { ANON }; }\n"
                   "inline namespace v1 { enum { VERSIONED }; }\nextern \"C\" { enum { LINKED }; }\n",
         "1: DEEP=a::b::c::DEEP@1 1: A_ONLY=a::A_ONLY@1 2: ANON=ANON@2 3: VERSIONED=v1::VERSIONED@3 4: "
         "LINKED=LINKED@4"},
        {"CxxClassesQualifyWhenPublic", SourceLanguage::Cxx,
         kHeader + "struct S { enum { OPEN }; private: enum { SHUT }; };\nclass K : public S { enum { HIDDEN }; "
                   "public: enum E { SHOWN }; };\nclass final_name final { public: enum { F }; };\n"
                   "struct { enum { NO_NAME }; } unnamed;\nclass O { struct I { enum { IN_PRIVATE }; }; public: "
                   "struct P { enum { IN_PUBLIC }; }; };\n",
         "1: OPEN=S::OPEN@1 2: SHOWN=K::SHOWN@2 3: F=final_name::F@3 5: IN_PUBLIC=O::P::IN_PUBLIC@5"},
        {"CxxTemplatesAndFunctionsLeftOut", SourceLanguage::Cxx,
         kHeader + "template <class T> struct Box { enum { IN_TEMPLATE }; };\ninline int f() { enum { LOCAL }; "
                   "return 0; }\nauto s = R\"x(enum { RAW };\n)x\";\nenum { KEPT };\n",
         "5: KEPT=KEPT@5"},
        {"AnEscapedNameInTheMarkers", SourceLanguage::C,
         "# 1 \"/src/\\\"odd\\\\\\303\\251.h\"\nenum { NOT_THIS };\n# 1 \"/src/colour.h\"\nenum { THIS };\n",
         "1: THIS=THIS@1"},
        {"NothingToFind", SourceLanguage::C, kHeader + "int x;\n", ""},
        // Found by fuzzing: the lexer looked one byte before the text.
        {"ANumberFirst", SourceLanguage::C, "1 enum { NO_MARKER };\n", ""},
    }),
    testsupport::CaseName());

TEST(PreprocessedEnums, TakesAnEscapedHeaderNameAsTheCompilerSpeltIt) {
    const std::string name = "/src/\"odd\\\xc3\xa9.h";
    const std::string text = "# 1 \"/src/\\\"odd\\\\\\303\\251.h\"\nenum { ODD };\n";
    EXPECT_EQ(described(constgen_probe::findHeaderEnumerations(text, name, SourceLanguage::C)), "1: ODD=ODD@1");
}

}  // namespace
