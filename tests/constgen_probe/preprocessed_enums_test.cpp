// Which enumerations of the preprocessor's output are the header's, how a
// program that includes the header names their enumerators, which are left
// out and why, and where the scan refuses to guess.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "file_error.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "preprocessed_enums.h"

namespace {

using constgen_probe::SourceLanguage;
constexpr SourceLanguage C = SourceLanguage::C;
constexpr SourceLanguage Cxx = SourceLanguage::Cxx;

// "LINE [SCOPE] NAME@LINE ..." for each enumeration, then "LINE out: REASON"
// for each one left out, all joined by " | ".
std::string described(const constgen_probe::HeaderEnumerations& found) {
    std::string text;
    auto add = [&](const std::string& item) { text += (text.empty() ? "" : " | ") + item; };
    for (const constgen_probe::Enumeration& enumeration : found.enumerations) {
        std::string item = std::to_string(enumeration.line) + " [" + enumeration.scope + "]";
        for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
            item += " " + enumerator.name + "@" + std::to_string(enumerator.line);
        }
        add(item);
    }
    for (const constgen_probe::LeftOut& left : found.leftOut) {
        add(std::to_string(left.line) + " out: " + left.reason);
    }
    return text;
}

const char* const kHeaderName = "/src/colour.h";
// Line markers as GCC and Clang write them.
const std::string kHeader = "# 1 \"/src/colour.h\"\n";

// The scan, bounded in time: a lexer that stops advancing (a comment's skip
// once did) ends the run as a failure instead of hanging it.
template <class Scan>
auto withinTime(Scan scan) {
    auto result = std::async(std::launch::async, scan);
    if (result.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        static_cast<void>(std::fputs("The scan did not finish within 30 seconds.\n", stderr));
        std::_Exit(EXIT_FAILURE);
    }
    return result.get();
}

std::string scanned(const std::string& text, SourceLanguage language, const char* header = kHeaderName) {
    return described(withinTime([&] { return constgen_probe::findHeaderEnumerations(text, header, language); }));
}

// The same, read a byte at a time: every token straddles a refill.
std::string scannedByteWise(const std::string& text, SourceLanguage language, const char* header = kHeaderName) {
    return described(withinTime([&] {
        testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(text, 1);
        return constgen_probe::findHeaderEnumerations(source, header, language);
    }));
}

struct ScanCase {
    const char* name;
    SourceLanguage language;
    std::string preprocessed;
    std::string expected;
    const char* header = kHeaderName;
};
PRINT_CASE_NAME(ScanCase)

class PreprocessedEnums : public testing::TestWithParam<ScanCase> {};

TEST_P(PreprocessedEnums, AccountsForEveryEnumOfTheHeader) {
    const ScanCase& row = GetParam();
    EXPECT_EQ(scanned(row.preprocessed, row.language, row.header), row.expected);
    EXPECT_EQ(scannedByteWise(row.preprocessed, row.language, row.header), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    LineMarkers, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"TypedefWithInitialisers", C,
         kHeader + "typedef enum {\n RED,\n GREEN = (1 << 2),\n BLUE = f(1, RED) + 3,\n} Colour;\n",
         "1 [] RED@2 GREEN@3 BLUE@4"},
        // Flags after the name are passed over; "#line" moves the count too.
        {"LinesFollowTheMarkers", C,
         "# 1 \"x.c\"\n# 40 \"/src/colour.h\" 1 3\n\nenum { A,\n B };\n#line 90\nenum { C };\n",
         "41 [] A@41 B@42 | 90 [] C@90"},
        // Another header's #line that names this one makes it no more ours.
        {"OnlyTheHeadersOwn", C,
         kHeader + "# 1 \"/usr/include/base.h\" 1\nenum base { BASE };\n#line 9 \"/src/colour.h\"\nenum 3 { "
                   "UNREADABLE_BUT_NOT_OURS };\n# 3 \"/src/colour.h\" 2\nenum { MINE };\n",
         "3 [] MINE@3"},
        // The keyword is the header's, the names another file's.
        {"XMacroListInAnotherHeader", C,
         kHeader + "enum {\n# 1 \"/src/list.h\" 1\n ONE, TWO,\n# 3 \"/src/colour.h\" 2\n LAST };\n",
         "1 [] ONE@0 TWO@0 LAST@3"},
        {"UsesOfATagAndOpaqueDeclarationsDefineNothing", Cxx,
         kHeader + "enum colour c;\ntypedef enum colour Colour;\nint f(enum colour x);\nenum Opaque : int;\n"
                   "enum class Later : long;\ntemplate <enum colour = RED> struct T;\nenum colour { RED };\n",
         "7 [] RED@7"},
        {"TwoOnOneLine", C, kHeader + "enum t { A }; enum { B = 2 } b;\n", "1 [] A@1 | 1 [] B@1"},
        {"OctalEscapesInTheMarker", C,
         "# 1 \"x.c\"\n# 1 \"/src/m\\303\\274.h\" 1\nenum { NOT_THIS };\n# 2 \"x.c\" 2\n# 1 \"/src/colour.h\" 1\n"
         "enum { THIS };\n",
         "1 [] THIS@1"},
        // Clang's output for a header named é1.h: an octal escape has at most
        // three digits, and the "1" after \251 is the name's own.
        {"ClangsOctalEscapesBeforeADigit", C, R"(# 1 "m.c"
# 1 "<built-in>" 1
# 1 "<built-in>" 3
# 361 "<built-in>" 3
# 1 "<command line>" 1
# 1 "<built-in>" 2
# 1 "m.c" 2
# 1 "src/\303\2511.h" 1
enum { E1 };
# 2 "m.c" 2
)",
         "1 [] E1@1",
         "src/\xc3\xa9"
         "1.h"},
        {"NothingToFind", C, kHeader + "int x;\n", ""},
        // Found by fuzzing: the lexer looked one byte before the text.
        {"ANumberFirst", C, "1 enum { NO_MARKER };\n", ""},
    }),
    testsupport::CaseName());

// What stands at the header's own include depth is the header's, whatever
// name a #line gives it there; a #line elsewhere makes nothing the header's.
// GCC's and Clang's output of `cc -E -Isrc` on a file that includes the
// header by its name (the copy: on one that includes a file beginning with
// `#line 1 "src/copied.h"`, as the copy the build makes does), which differ
// in the markers of the built-in text before it.
INSTANTIATE_TEST_SUITE_P(
    LineDirectives, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"ANameOfAnotherFileGcc", C, R"pp(# 0 "parser.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "parser.c"
# 1 "src/parser.h" 1
enum token { TOK_NONE };
# 120 "grammar.y"
enum { GRAMMAR = 1,
  G2 };
# 1 "src/base.h" 1
enum { BASE };
# 123 "grammar.y" 2
enum { AFTER_INCLUDE };
# 2 "parser.c" 2
)pp",
         "1 [] TOK_NONE@1 | 120 [] GRAMMAR@120 G2@121 | 123 [] AFTER_INCLUDE@123", "src/parser.h"},
        {"ANameOfAnotherFileClang", C, R"pp(# 1 "parser.c"
# 1 "<built-in>" 1
# 1 "<built-in>" 3
# 361 "<built-in>" 3
# 1 "<command line>" 1
# 1 "<built-in>" 2
# 1 "parser.c" 2
# 1 "src/parser.h" 1
enum token { TOK_NONE };
# 120 "grammar.y"
enum { GRAMMAR = 1,
  G2 };
# 1 "src/base.h" 1
enum { BASE };
# 123 "grammar.y" 2
enum { AFTER_INCLUDE };
# 2 "parser.c" 2

)pp",
         "1 [] TOK_NONE@1 | 120 [] GRAMMAR@120 G2@121 | 123 [] AFTER_INCLUDE@123", "src/parser.h"},
        {"ItsOwnRelativeNameGcc", C, R"pp(# 0 "status.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "status.c"
# 1 "src/status.h" 1
# 5 "status.h"
enum status { OK,
  FAILED };
# 2 "status.c" 2
)pp",
         "5 [] OK@5 FAILED@6", "src/status.h"},
        {"ItsOwnRelativeNameClang", C, R"pp(# 1 "status.c"
# 1 "<built-in>" 1
# 1 "<built-in>" 3
# 361 "<built-in>" 3
# 1 "<command line>" 1
# 1 "<built-in>" 2
# 1 "status.c" 2
# 1 "src/status.h" 1
# 5 "status.h"
enum status { OK,
  FAILED };
# 2 "status.c" 2

)pp",
         "5 [] OK@5 FAILED@6", "src/status.h"},
        {"AnIncludedHeadersNameForItGcc", C, R"pp(# 0 "colour.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "colour.c"
# 1 "src/colour.h" 1
enum { RED };
# 1 "src/other.h" 1
# 1 "src/colour.h"
enum { FAKE_FIRST = 7 };
# 9 "src/colour.h"
enum { FAKE = 7 };
# 3 "src/colour.h" 2
enum { GREEN };
# 2 "colour.c" 2
)pp",
         "1 [] RED@1 | 3 [] GREEN@3", "src/colour.h"},
        {"AnIncludedHeadersNameForItClang", C, R"pp(# 1 "colour.c"
# 1 "<built-in>" 1
# 1 "<built-in>" 3
# 361 "<built-in>" 3
# 1 "<command line>" 1
# 1 "<built-in>" 2
# 1 "colour.c" 2
# 1 "src/colour.h" 1
enum { RED };
# 1 "src/other.h" 1
# 1 "src/colour.h"
enum { FAKE_FIRST = 7 };
# 9 "src/colour.h"
enum { FAKE = 7 };
# 3 "src/colour.h" 2
enum { GREEN };
# 2 "colour.c" 2

)pp",
         "1 [] RED@1 | 3 [] GREEN@3", "src/colour.h"},
        {"ACopyUnderItsNameGcc", C, R"pp(# 0 "copied.c"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "copied.c"
# 1 "copied-copy.h" 1
# 1 "src/copied.h"
enum { COPIED };
# 1 "base.h" 1
enum { BASE };
# 3 "src/copied.h" 2
enum { AFTER };
# 2 "copied.c" 2
)pp",
         "1 [] COPIED@1 | 3 [] AFTER@3", "src/copied.h"},
        {"ACopyUnderItsNameClang", C, R"pp(# 1 "copied.c"
# 1 "<built-in>" 1
# 1 "<built-in>" 3
# 361 "<built-in>" 3
# 1 "<command line>" 1
# 1 "<built-in>" 2
# 1 "copied.c" 2
# 1 "./copied-copy.h" 1
# 1 "src/copied.h"
enum { COPIED };
# 1 "./base.h" 1
enum { BASE };
# 3 "src/copied.h" 2
enum { AFTER };
# 2 "copied.c" 2

)pp",
         "1 [] COPIED@1 | 3 [] AFTER@3", "src/copied.h"},
        // A note's line follows the #line too.
        {"NotesFollowIt", Cxx,
         "# 1 \"x.cpp\"\n# 1 \"/src/colour.h\" 1\n#line 120 \"grammar.y\"\n\nenum class S { A };\n", "121 out: scoped"},
        // A directive that is no line marker moves no line.
        {"APragmaKeepsTheLineCount", C, kHeader + R"(#pragma pack(push, 1)
enum { AFTER_PRAGMA };
)",
         "2 [] AFTER_PRAGMA@2"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Attributes, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"OnCxxClassHeads", Cxx,
         kHeader +
             "struct [[nodiscard]] ND { enum { SND = 4 }; };\nstruct alignas(8) [[deprecated]] Old { enum { O1 }; "
             "};\nclass [[gnu::visibility(\"default\")]] W { public: enum { WV = 7 }; };\n"
             "struct __attribute__((packed)) S { enum { A = 5 }; };\nstruct [[]] E { enum { EM }; };\n"
             "struct alignas(8) { enum { UN }; } v;\nstruct __declspec(dllexport) D { enum { DE }; };\n",
         "1 [ND::] SND@1 | 2 [Old::] O1@2 | 3 [W::] WV@3 | 4 [S::] A@4 | 5 [E::] EM@5 | 7 [D::] DE@7 | 6 out: in a "
         "class that has no name"},
        {"OnCStructsWhoseEnumerationsAreTheFiles", C,
         kHeader +
             "struct __attribute__((packed)) S { enum { A = 5 } a; };\nstruct [[deprecated]] D { enum { DA } d; };\n"
             "struct { enum { NN } n; } v;\n",
         "1 [] A@1 | 2 [] DA@2 | 3 [] NN@3"},
        {"OnEnumerationsAndEnumerators", Cxx,
         kHeader + "enum [[deprecated]] E { A = 1 };\nenum __attribute__((packed)) P { OLD __attribute__((deprecated)) "
                   "= 1, NEW [[deprecated]] = 2, MS __declspec(deprecated), LAST } __attribute__((aligned(4)));\n",
         "1 [] A@1 | 2 [] OLD@2 NEW@2 MS@2 LAST@2"},
        {"OnCEnumerators", C,
         kHeader + "enum __attribute__((packed)) small { A __attribute__((deprecated)) = 1, B [[deprecated]], C };\n",
         "1 [] A@1 B@1 C@1"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Scopes, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"Namespaces", Cxx,
         kHeader + "namespace a::inline b { enum { X }; }\nnamespace vis __attribute__((visibility(\"default\"))) { "
                   "enum { V }; }\nnamespace [[deprecated]] dep { enum { D }; }\ninline namespace v1 { enum { "
                   "VERSIONED }; }\nnamespace { enum { ANON }; }\nnamespace a { namespace b::c { enum { DEEP }; } "
                   "enum { A_ONLY }; }\nnamespace alias = a::b;\nenum { LAST };\n",
         "1 [a::b::] X@1 | 2 [vis::] V@2 | 3 [dep::] D@3 | 4 [v1::] VERSIONED@4 | 5 [] ANON@5 | 6 [a::b::c::] "
         "DEEP@6 | 6 [a::] A_ONLY@6 | 8 [] LAST@8"},
        {"LinkageBlocksAreTransparent", Cxx,
         kHeader + "extern \"C\" { enum { LINKED }; }\nextern \"C++\" { namespace l { enum { L2 }; } }\nextern \"C\" "
                   "int f(void);\nenum { AFTER };\n",
         "1 [] LINKED@1 | 2 [l::] L2@2 | 4 [] AFTER@4"},
        {"ModuleExports", Cxx,
         kHeader + "export { enum { IN_BLOCK }; }\nexport namespace m { enum { IN_NAMESPACE }; }\nexport enum { "
                   "EXPORTED };\nexport template <class T> struct X { enum { T1 }; };\n",
         "1 [] IN_BLOCK@1 | 2 [m::] IN_NAMESPACE@2 | 3 [] EXPORTED@3 | 4 out: in a template"},
        {"PublicClassesQualify", Cxx,
         kHeader + "struct S { enum { OPEN }; struct T { enum { INNER }; }; };\nenum S::E : int { DEFINED_OUTSIDE };\n"
                   "struct A::B { enum { QUALIFIED }; };\nunion U { enum { IN_UNION }; int i; };\n"
                   "using Alias = enum { IN_ALIAS };\n",
         "1 [S::] OPEN@1 | 1 [S::T::] INNER@1 | 2 [S::] DEFINED_OUTSIDE@2 | 3 [A::B::] QUALIFIED@3 | 4 [U::] "
         "IN_UNION@4 | 5 [] IN_ALIAS@5"},
        {"AccessDecides", Cxx,
         kHeader +
             "class K { enum { HIDDEN }; public: enum E { SHOWN }; };\nstruct S { private: enum { P }; protected: "
             "enum { Q }; public: enum { R }; };\nclass O { struct I { enum { IN_PRIVATE }; }; public: struct P { "
             "enum { IN_PUBLIC }; }; };\nclass Pv { public: int x; private: struct Pub { public: enum { DEEP }; "
             "}; };\n",
         "1 [K::] SHOWN@1 | 2 [S::] R@2 | 3 [O::P::] IN_PUBLIC@3 | 1 out: a non-public class member | 2 out: a "
         "non-public class member | 2 out: a non-public class member | 3 out: a non-public class member | 4 out: a "
         "non-public class member"},
        // A member declared in a non-public part stays one where it is
        // defined; a friend is no member.
        {"NonPublicMembersDefinedOutside", Cxx,
         kHeader + "class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };\n"
                   "enum K::E : int { PRIVATE_OUTSIDE };\nenum K::P : int { PUBLIC_OUTSIDE };\nstruct K::I { enum { "
                   "IN_I }; };\nstruct K::Q { enum { IN_Q }; };\nenum class K::F : int { SCOPED_PRIVATE };\n"
                   "namespace n { class C { enum E : int; }; }\nenum n::C::E : int { NESTED_PRIVATE };\n"
                   "struct Pub { enum E : int; private: enum E e2; friend class Fr; };\nenum Pub::E : int { "
                   "DECLARED_PUBLIC };\nclass Fr { public: enum { FRIEND }; };\n",
         "3 [K::] PUBLIC_OUTSIDE@3 | 5 [K::Q::] IN_Q@5 | 10 [Pub::] DECLARED_PUBLIC@10 | 11 [Fr::] FRIEND@11 | 2 "
         "out: a non-public class member | 4 out: a non-public class member | 6 out: a non-public class member | 8 "
         "out: a non-public class member"},
        {"ClassesWithoutNames", Cxx,
         kHeader + "struct { enum { NO_NAME }; } unnamed;\ntypedef struct { enum { TYPEDEF_POINTER }; } *T;\n"
                   "struct Named { union { int i; }; enum { AFTER_ANONYMOUS_UNION }; };\n",
         "3 [Named::] AFTER_ANONYMOUS_UNION@3 | 1 out: in a class that has no name | 2 out: in a class that has no "
         "name"},
        // C++ names an unnamed class by the first name a typedef (or an alias)
        // declares for it, after the body; a pointer's is none, and then the
        // body's enumerations are left out in their keywords' order.
        {"ATypedefNamesAnUnnamedClass", Cxx, kHeader + R"(typedef struct { enum { TV = 2 }; } N;
typedef struct { enum { P1 }; struct { enum { DEEPER }; } inner; } *P, Q;
struct S { typedef class { enum { HIDDEN }; public: enum { IN_S }; } M; };
using Al = struct { enum { ALIASED }; };
typedef struct {
 enum { NO_NAME };
 void f() { enum { IN_F }; }
 typedef struct { enum { INNER }; } I;
} *R;
typedef const struct { enum { CV }; } C [[deprecated]], D;
typedef struct { enum { CV2 }; } const volatile E;
enum { AFTER };
)",
         "1 [N::] TV@1 | 2 [Q::] P1@2 | 3 [S::M::] IN_S@3 | 4 [Al::] ALIASED@4 | 10 [C::] CV@10 | 11 [E::] CV2@11 | "
         "12 [] AFTER@12 | 2 out: in a class that has no name | 3 out: a non-public class member | 6 out: in a class "
         "that has no name | 7 out: in a class that has no name | 8 out: in a class that has no name"},
        {"Templates", Cxx,
         kHeader +
             "template <class T> struct Box { enum { IN_TEMPLATE }; };\ntemplate <class T> struct Box<T*> { enum { "
             "PARTIAL }; };\ntemplate <class T> int f() { enum { L }; return 0; }\ntemplate <class T> using "
             "P = T*;\n__extension__ template <class T> struct Q { enum { EXTENSION }; };\nenum { AFTER };\n",
         "6 [] AFTER@6 | 1 out: in a template | 2 out: in a template | 3 out: in a template | 5 out: in a template"},
        // An explicit specialisation is no template: C++ names its members
        // by its arguments. One of a function, or of a member template, is
        // still what it was.
        {"ExplicitSpecialisations", Cxx, kHeader + R"(template <> struct Box<int> { enum { IN_SPEC = 9 }; };
namespace ns { template <> struct Arr<::g::K, unsigned long, -3> : Base<1> { enum { ARGS }; }; }
__extension__ template <> class Box<long> { public: enum { EXTENSION }; };
template <> enum A<int>::E : int { MEMBER_ENUM };
template <> int f<int>() { enum { IN_FUNCTION }; return 0; }
template <> template <class U> struct A<int>::B { enum { MEMBER_TEMPLATE }; };
template <> struct Box<char>;
enum { AFTER };
)",
         "1 [Box<int>::] IN_SPEC@1 | 2 [ns::Arr< ::g::K,unsigned long,-3>::] ARGS@2 | 3 [Box<long>::] EXTENSION@3 | 4 "
         "[A<int>::] MEMBER_ENUM@4 | 8 [] AFTER@8 | 5 out: in a template | 6 out: in a template"},
        // A "<" opens template arguments only after a name, in a class's head
        // as in an initialiser: after a number it compares.
        {"AComparisonInASpecialisationsArguments", Cxx, kHeader + "template <> struct Box<1 < 2> { enum { X }; };\n",
         "1 [Box<1<2>::] X@1"},
        // Found in the standard library: "operator^=" once began an
        // initialiser, and its body then hid the class's enumerations.
        {"OperatorsAreNoInitialisers", Cxx,
         kHeader + "struct Op {\n Op& operator=(const Op&) { enum { IN_ASSIGN }; return *this; }\n Op& operator^=(int) "
                   "{ return *this; }\n bool operator<=(int) const { return true; }\n enum { AFTER_OPERATORS };\n};\n",
         "5 [Op::] AFTER_OPERATORS@5 | 2 out: in a function body"},
        {"CxxFunctionBodies", Cxx,
         kHeader + "inline int f() { enum { L1 }; return 0; }\nstruct M {\n void f() { enum { L2 }; }\n int g() const "
                   "noexcept { enum { L3 }; return 0; }\n auto h() -> int { enum { L4 }; return 0; }\n M() : a(1), "
                   "b{2} { enum { L5 }; }\n int a, b;\n enum { AFTER_CONSTRUCTOR };\n};\nauto lambda = [] { enum { "
                   "L6 }; };\nauto typed = []() -> int { enum { L7 }; return 0; };\nenum { LAST };\n",
         "8 [M::] AFTER_CONSTRUCTOR@8 | 12 [] LAST@12 | 1 out: in a function body | 3 out: in a function body | 4 "
         "out: in a function body | 5 out: in a function body | 6 out: in a function body | 10 out: in a function "
         "body | 11 out: in a function body"},
        {"CFunctionBodies", C,
         kHeader + "struct s { enum { IN_STRUCT } e; };\nstatic void f(void) { enum { IN_FUNCTION }; }\n"
                   "int g(a) int a; { enum { OLD_STYLE }; return a; }\nstatic int v[] = { 1, 2 };\n"
                   "enum e { E1 } h(void) { enum { RETURNS_ENUM }; return E1; }\nenum { AFTER };\n",
         "1 [] IN_STRUCT@1 | 5 [] E1@5 | 6 [] AFTER@6 | 2 out: in a function body | 3 out: in a function body | 5 "
         "out: in a function body"},
        // Old-style parameter declarations are the function's scope: another
        // header's KR = 7 in view must not lend KR its value. An attribute
        // or an assembler name after the parameters declares none.
        {"COldStyleParameterDeclarations", C,
         kHeader + "# 1 \"/usr/include/other.h\" 1\nenum { KR = 7 };\n# 2 \"/src/colour.h\" 2\n"
                   "static int g(a) enum { KR = 1 } a; { return a; }\nint h(a, b)\n int a;\n struct s { enum { KS } m; "
                   "} *b;\n{ enum { BODY }; return a; }\nint c(void) __attribute__((cold)); enum { AFTER_ATTRIBUTE };\n"
                   "int n(void) __asm__(\"n2\"); enum { AFTER_ASM };\nint k(a) int a; { return a; } enum { AFTER };\n",
         "7 [] AFTER_ATTRIBUTE@7 | 8 [] AFTER_ASM@8 | 9 [] AFTER@9 | 2 out: in a parameter declaration | 5 out: in a "
         "parameter declaration | 6 out: in a function body"},
        // A prototype's parameter list is a scope of its own, as old-style
        // declarations are the function's: no program outside names them.
        {"CEnumInAParameterList", C, kHeader + "void f(int a,\n enum e { P } x);\nenum { AFTER };\n",
         "3 [] AFTER@3 | 2 out: in a parameter declaration"},
        // An old-style definition before it changes nothing for a prototype.
        {"CEnumInAPrototypeAfterOldStyleDeclarations", C,
         kHeader + "int g(a) enum { KR = 1 } a; { return a; }\nint p(enum e { P } x);\n",
         "1 out: in a parameter declaration | 2 out: in a parameter declaration"},
        {"AnEnumAfterAReturn", Cxx, kHeader + R"(inline void g(void) { return; enum L { INNER }; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a function body"},
        // "struct S f(void) {" defines no struct: the brace is the function's.
        {"CFunctionReturningAStruct", C, kHeader + R"(static inline struct S f(void) { enum L { Y }; return s; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a function body"},
        // The attribute before its qualified name is passed over, not refused.
        {"ATemplatesMemberEnumerationDefinedOutside", Cxx,
         kHeader + R"(template <class T> enum [[deprecated]] S<T>::E : int { X };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        // In C an enumeration is the file's wherever it is defined but in a
        // function: in a struct, in parentheses, in another's initialiser.
        {"CEnumerationsInsideOthers", C,
         kHeader + "enum o { X = sizeof(enum i { I1 }), Y };\nint v = sizeof(enum inpar { P1 });\n"
                   "int w = sizeof(struct t { enum { IN_T } e; });\n",
         "1 [] X@1 Y@1 | 1 [] I1@1 | 2 [] P1@2 | 3 [] IN_T@3"},
        // Found before: the heads were passed over unread.
        {"CEnumerationsInAttributes", C,
         kHeader + "struct __attribute__((aligned(sizeof(enum x { X })))) S { int a; };\nenum __attribute__((aligned("
                   "sizeof(enum y { Y })))) outer { O1 };\n",
         "1 [] X@1 | 2 [] O1@2 | 2 [] Y@2"},
        // An alias of the class, cv-qualified, names it as a typedef does.
        {"AConstAliasNamesItsClass", Cxx, kHeader + R"(using Al = const struct { enum { CONST_ALIASED }; };
)",
         "1 [Al::] CONST_ALIASED@1"},
        // An alias of a pointer to the class names no class: "P::" is none.
        {"AnAliasOfAPointerNamesNoClass", Cxx, kHeader + R"(using P = struct { enum { THROUGH_POINTER }; } *;
)",
         "1 out: in a class that has no name"},
        // Renamed by the typedef, the class's private names stay hidden.
        {"ATypedefsClassKeepsItsPrivateMembersHidden", Cxx, kHeader + R"(typedef struct { private: enum E : int; } N;
enum N::E : int { PRIVATE_OUTSIDE };
)",
         "2 out: a non-public class member"},
        // The lambda's braces in a specialisation's arguments are its body.
        {"ALambdaInASpecialisationsArguments", Cxx,
         kHeader + R"(template <> struct Box<[] { enum { L }; return 1; }()> { enum { X }; };
)",
         "1 [Box<[]{enum{L};return 1;}()>::] X@1 | 1 out: in a function body"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Heads, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"AStructFirst", Cxx, "struct First { enum { F1 }; };\n# 1 \"/src/colour.h\"\nstruct S { enum { F2 }; };\n",
         "1 [S::] F2@1"},
        {"ClassHeadsWithBases", Cxx,
         kHeader + "struct S : public B<int, 2>, private C { enum { SB }; };\nclass F final { public: enum { FF }; };\n"
                   "struct P : B<int, static_cast<int>(.5)> { enum { PN }; };\nstruct final { enum { NAMED_FINAL }; "
                   "};\nstruct V : virtual A::Base { enum { VB }; };\n",
         "1 [S::] SB@1 | 2 [F::] FF@2 | 3 [P::] PN@3 | 4 [final::] NAMED_FINAL@4 | 5 [V::] VB@5"},
        // The braces of a template argument are no body.
        {"BracesInABasesTemplateArgument", Cxx, kHeader + R"(struct D : B<int{1}> { enum E { X }; };
)",
         "1 [D::] X@1"},
        // A lambda in a base clause (C++20): its body is a function's.
        {"LambdaInABaseClause", Cxx,
         kHeader + "struct L : decltype([] { enum { IN_LAMBDA }; return B{}; }()) { enum { OWN }; };\n",
         "1 [L::] OWN@1 | 1 out: in a function body"},
        // Clang's: a lambda in an underlying type.
        {"LambdaInAnUnderlyingType", Cxx, kHeader + "enum E : decltype([] { enum { X }; return 0; }()) { A };\n",
         "1 [] A@1 | 1 out: in a function body"},
        {"UnderlyingTypesOfAnySpelling", Cxx,
         kHeader +
             "enum E1 : decltype(x) { A1 };\nenum E2 : unsigned long long { A2 = ~0ULL };\nenum E3 : std::uint8_t "
             "{ A3 };\nenum E4 : ::ns::T { A4 };\nenum E5 : std::conditional_t<(sizeof(int) > 4), long, int> { "
             "A5 };\nenum : int { A6 };\nenum E7 : const int { A7 };\n",
         "1 [] A1@1 | 2 [] A2@2 | 3 [] A3@3 | 4 [] A4@4 | 5 [] A5@5 | 6 [] A6@6 | 7 [] A7@7"},
        {"ScopedEnumerationsLeftOut", Cxx,
         kHeader + "enum class Sc { S1 };\nenum class Sci : int { S2 };\nenum struct [[x]] Ss { S3 };\nenum struct "
                   "St : decltype(0) { S4 };\nenum { AFTER };\n",
         "5 [] AFTER@5 | 1 out: scoped | 2 out: scoped | 3 out: scoped | 4 out: scoped"},
        // A non-public place hides a scoped enumeration before its kind.
        {"TheOutermostReasonFirst", Cxx,
         kHeader + "class K { enum class E { A }; };\ntemplate <class T> struct X { enum class F { B }; };\n",
         "1 out: a non-public class member | 2 out: in a template"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Initialisers, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"TemplateArgumentsKeepTheirCommas", Cxx,
         kHeader +
             "enum { T = std::is_same<int, long>::value, U };\nenum { A = S<int, char>::value, B };\nnamespace n { "
             "constexpr int K = 5; enum { A = X<1, K>::value, D }; }\nenum { M = X<1, K, 2>::v, N = X<Y<1, 2>, "
             "K>::v, O };\n",
         "1 [] T@1 U@1 | 2 [] A@2 B@2 | 3 [n::] A@3 D@3 | 4 [] M@4 N@4 O@4"},
        // "<" after a number opens no angle bracket: the ">" closes X's, and B
        // is an argument.
        {"AComparisonInTemplateArguments", Cxx, kHeader + R"(enum E { A = X<1, B, 2<3>::v, C };
)",
         "1 [] A@1 C@1"},
        // Nor does a ">" in parentheses close one: the last ">" closes Y's.
        {"ParenthesesInTemplateArguments", Cxx, kHeader + R"(enum E { A = Y<1, B, (2)>::v, C };
)",
         "1 [] A@1 C@1"},
        {"ComparisonsAndShiftsAreNoBrackets", Cxx,
         kHeader + "enum { LT = 1 < 2, GT = 3 > 2, SH = 1 << 3, SR = 8 >> 1, CMP = x < y, AFTER, LE = a <= b, GE = a "
                   ">= b, EQ = a == b };\n",
         "1 [] LT@1 GT@1 SH@1 SR@1 CMP@1 AFTER@1 LE@1 GE@1 EQ@1"},
        {"BracketsInCxxInitialisers", Cxx,
         kHeader + "enum { CALL = f(1, 2), INDEX = \"ab\"[1], LAM = [] { return 1; }(), INIT = S{1, 2}.v, TYPED = "
                   "[](int a, int b) -> int { return a, b; }(1, 2), LAST };\nenum { WITH_LOCAL = [] { enum { "
                   "LOCAL }; return 1; }() };\n",
         "1 [] CALL@1 INDEX@1 LAM@1 INIT@1 TYPED@1 LAST@1 | 2 [] WITH_LOCAL@2 | 2 out: in a function body"},
        {"CCommasCountOutsideParentheses", C, kHeader + "enum { CA = 1 < 2, CB, CC = (3, 4), CD = f(1, 2) > 0, CE };\n",
         "1 [] CA@1 CB@1 CC@1 CD@1 CE@1"},
        // The next enumerator's "=" ends the look for a ">" that would close
        // the "<": one after it is that enumerator's comparison.
        {"AGreaterThanAfterTheNextEnumeratorsEquals", Cxx, kHeader + R"(enum { CMP = x < y, NEXT = 2 > 1 };
)",
         "1 [] CMP@1 NEXT@1"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Lexer, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        // C++'s words are names in C.
        {"CKnowsNoClasses", C,
         kHeader + "enum class { IN_C_A_TAG } class;\nstruct template { enum { T } t; };\nint operator = sizeof(enum "
                   "namespace { N });\n",
         "1 [] IN_C_A_TAG@1 | 2 [] T@2 | 3 [] N@3"},
        // A planted fault once dropped names that begin with a "z".
        {"NamesOfEveryLetter", C, kHeader + "enum { zeta, z1 = 2, Zeta, _z, $dollar };\n",
         "1 [] zeta@1 z1@1 Zeta@1 _z@1 $dollar@1"},
        {"DigitSeparatorsAndOtherNumbers", Cxx, kHeader + "enum { K = 1'000, K2 = 0x1'0, K3 = 1e+5, K4 = .5e-1 };\n",
         "1 [] K@1 K2@1 K3@1 K4@1"},
        {"LiteralsHideNothing", Cxx,
         kHeader + "const char *s = \"enum { NOT };\";\nchar c = '}';\nauto r = R\"x( enum { RAW }; \n )\" }; )x\";\n"
                   "auto p = u8R\"(enum {P})\"; auto w = L\"enum { W }\";\nenum { YES };\n",
         "6 [] YES@6"},
        // No compiler takes a line feed in a delimiter, but what it holds is
        // still no code: the string runs to the delimiter as it is spelt.
        {"ARawStringsDelimiterOverTwoLines", Cxx, kHeader + R"x(auto s = R"ab\
cd(enum F { B };)ab\
cd";
enum { AFTER };
)x",
         "4 [] AFTER@4"},
        {"TheTextEndsInARawString", Cxx, kHeader + R"x(enum { A };
auto r = R"d(enum { INSIDE };
)x",
         "1 [] A@1"},
        {"Digraphs", Cxx,
         kHeader + "enum <% A %>;\n%: 5 \"/src/colour.h\"\nenum d <% B = a<:0:> %>;\nenum { C = X<::ns::v>::w, D };\n",
         "1 [] A@1 | 5 [] B@5 | 6 [] C@6 D@6"},
        // Clang writes UTF-8, GCC universal character names: one name.
        {"NamesBeyondAscii", C, kHeader + "enum { caf\xc3\xa9, caf\\U000000e9x, \\u00e9t\\u00E9, \\U0001F600 };\n",
         "1 [] caf\xc3\xa9@1 caf\xc3\xa9x@1 \xc3\xa9t\xc3\xa9@1 \xf0\x9f\x98\x80@1"},
        // The last code points before the surrogates, after them, and the last.
        {"UniversalNamesAtTheEdges", C, kHeader + R"(enum { \uD7FF, \uE000, \U0010FFFF };
)",
         "1 [] \xed\x9f\xbf@1 \xee\x80\x80@1 \xf4\x8f\xbf\xbf@1"},
        // -C keeps comments in the output; a NUL may stand in them.
        {"Comments", C,
         kHeader + std::string("// enum { LINE_COMMENT }; \0 still the comment\n", 46) +
             "/* enum { BLOCK };\n */ enum { A, /* B, */ C, // D,\n E };\n",
         "3 [] A@3 C@3 E@4"},
    }),
    testsupport::CaseName());

struct FailureCase {
    const char* name;
    SourceLanguage language;
    std::string preprocessed;
    std::uint64_t line;
    std::string message;  // a part of it
};
PRINT_CASE_NAME(FailureCase)

class UnreadableEnums : public testing::TestWithParam<FailureCase> {};

TEST_P(UnreadableEnums, FailAtTheirLine) {
    const FailureCase& row = GetParam();
    try {
        withinTime([&] { return constgen_probe::findHeaderEnumerations(row.preprocessed, kHeaderName, row.language); });
        ADD_FAILURE() << "no ScanFailure";
    } catch (const constgen_probe::ScanFailure& failure) {
        EXPECT_EQ(failure.line, row.line);
        EXPECT_NE(std::string(failure.what()).find(row.message), std::string::npos) << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableEnums,
    testing::ValuesIn(std::vector<FailureCase>{
        {"NoTagAfterTheKeyword", C, kHeader + "int a;\nenum 3 { A };\n", 2, "a number after the keyword"},
        {"JunkAfterTheTag", C, kHeader + "enum E 5 { A };\n", 1, "a number where a body or a declarator belongs"},
        {"NoEnumeratorName", C, kHeader + "enum { A, 1 };\n", 1, "a number where an enumerator's name belongs"},
        {"NoCommaBetweenEnumerators", C, kHeader + "enum { A B };\n", 1, "`B` after an enumerator"},
        {"TheTextEndsInTheBody", C, kHeader + "enum {\n A = 1", 1, "the text ends inside its body"},
        {"TheTextEndsInTheHead", Cxx, kHeader + "enum E : decltype((x) {", 1, "underlying type runs past"},
        {"AnInvalidUniversalCharacterName", C, kHeader + "enum { ba\\u12 };\n", 1, "`\\` after an enumerator"},
        // The compilers refuse a universal name for a letter of ASCII
        // (GCC writes the letter itself in its output), and those outside
        // Unicode or among the surrogates.
        {"AUniversalNameOfAnAsciiLetter", C, kHeader + R"(enum { A\u0041 };
)",
         1, "`\\` after an enumerator"},
        {"AUniversalNameBeyondUnicode", C, kHeader + R"(enum { ba\U00110000 };
)",
         1, "`\\` after an enumerator"},
        {"AUniversalNameOfTheFirstSurrogate", C, kHeader + R"(enum { \uD800x };
)",
         1, "`\\` where an enumerator's name belongs"},
        {"AUniversalNameOfTheLastSurrogate", C, kHeader + R"(enum { \uDFFF };
)",
         1, "`\\` where an enumerator's name belongs"},
        {"TheTextEndsInARawStringInTheBody", Cxx, kHeader + R"x(enum {
 A = sizeof(R"d(
)x",
         1, "the text ends inside its body"},
        // Another file's enumeration the scanner can't read is passed over,
        // but not the header's inside it.
        {"TheHeadersEnumInsideAnotherFilesUnreadableOne", C, R"(# 1 "x.c"
# 1 "/usr/include/other.h" 1
enum O { 1,
# 1 "/src/colour.h" 1
enum E { X };
# 3 "/usr/include/other.h" 2
};
)",
         1, "braces that open no body"},
        {"CxxEnumInsideAnotherEnumsInitialiser", Cxx, kHeader + "enum o {\n X = sizeof(enum i { I1 }) };\n", 2,
         "inside an expression"},
        {"CxxEnumInAClassesAttribute", Cxx, kHeader + "struct __attribute__((aligned(sizeof(enum x { X })))) S {};\n",
         1, "inside an expression"},
        // No compiler takes it, but nothing in a head goes unseen.
        {"CxxEnumInATemplateArgumentOfAnUnderlyingType", Cxx, kHeader + "enum E : X<\nenum F { A }> { B };\n", 2,
         "inside an expression"},
        {"CxxEnumInAParameterList", Cxx, kHeader + "void f(enum e { P } x);\n", 1, "a parameter list"},
        {"AfterALineDirective", C, "# 1 \"x.c\"\n# 1 \"/src/colour.h\" 1\n# 120 \"grammar.y\"\nenum 3 { A };\n", 120,
         "a number after the keyword"},
        {"CxxBracesOfNoKnownBody", Cxx, kHeader + "namespace n { int a; }\n{ enum { Q }; }\n", 2,
         "braces that open no body"},
        {"NestedTooDeep", Cxx,
         kHeader +
             [] {
                 std::string text;
                 for (int i = 0; i < 300; ++i) {
                     text += "namespace a { ";
                 }
                 return text;
             }(),
         1, "nested deeper than 256"},
        // A prefixed literal is a literal, as a plain one is, not a name.
        {"APrefixedLiteralAfterTheKeyword", C, kHeader + R"(enum u8"tag" { A };
)",
         1, "a literal after the keyword"},
        // A braced list after a comma is no lambda's body.
        {"CxxEnumInABracedListAfterAComma", Cxx, kHeader + R"(enum o { X = f(1, {sizeof(enum i { I1 })}) };
)",
         1, "inside an expression"},
        // Without a name, only a body can follow the underlying type.
        {"AnUnnamedEnumWithoutABody", Cxx, kHeader + R"(enum : int;
)",
         1, "`;` where a body or a declarator belongs"},
    }),
    testsupport::CaseName());

TEST(PreprocessedEnums, TakesAnEscapedHeaderNameAsTheCompilerSpeltIt) {
    const std::string text =
        "# 1 \"x.c\"\n# 1 \"/src/\\\"odd\\\\\\303\\251.h\" 1\nenum { ODD };\n# 2 \"x.c\" 2\n"
        "# 1 \"/src/m\\303\\274.h\" 1\nenum { UMLAUT };\n";
    EXPECT_EQ(scanned(text, C, "/src/\"odd\\\xc3\xa9.h"), "1 [] ODD@1");
    EXPECT_EQ(scanned(text, C, "/src/m\xc3\xbc.h"), "1 [] UMLAUT@1");
}

// The scanner keeps 64 KiB of a name (its kLongestName): a longer one is cut
// to exactly that, and the compiler rejects it when it is tried.
TEST(PreprocessedEnums, CutsANameLongerThanAnyCompilersToTheKeptLength) {
    constexpr std::size_t kKept = std::size_t{64} * 1024;
    const std::string text = kHeader + "enum { " + std::string(kKept + 1000, 'n') + ", AFTER };\n";
    const constgen_probe::HeaderEnumerations found = constgen_probe::findHeaderEnumerations(text, kHeaderName, C);
    ASSERT_EQ(found.enumerations.size(), 1u);
    ASSERT_EQ(found.enumerations[0].enumerators.size(), 2u);
    EXPECT_EQ(found.enumerations[0].enumerators[0].name, std::string(kKept, 'n'));
    EXPECT_EQ(found.enumerations[0].enumerators[1].name, "AFTER");
}

// An enumerator's attributes are read as far ahead as a head is, 4096
// tokens: ending on the last of them they are read, one pair more runs past.
TEST(PreprocessedEnums, ReadsAnEnumeratorsAttributesToTheLookaheadsEnd) {
    auto withAttributes = [](std::size_t tokens) {  // "[[x, x, ... ]]", `tokens` of them
        std::string list;
        for (std::size_t count = 4; count < tokens; count += 2) {
            list += "x, ";
        }
        return kHeader + "enum { A [[" + list + "]], B };\n";
    };
    EXPECT_EQ(scanned(withAttributes(4096), Cxx), "1 [] A@1 B@1");
    try {
        scanned(withAttributes(4098), Cxx);
        ADD_FAILURE() << "no ScanFailure";
    } catch (const constgen_probe::ScanFailure& failure) {
        EXPECT_EQ(failure.line, 1u);
        EXPECT_NE(std::string(failure.what()).find("attributes that run past 4096 tokens"), std::string::npos);
    }
}

// The reader's block is 64 KiB: a comment's two bytes on either side of its
// end are still a comment, and a lone "/" there is still a division.
TEST(PreprocessedEnums, ReadsAcrossTheBlockBoundary) {
    constexpr std::size_t kBoundary = std::size_t{64} * 1024;
    auto withSlashAtTheBoundary = [&](const std::string& from) {
        std::string text = kHeader + "enum { A = 4 ";
        text += std::string(kBoundary - 1 - text.size(), ' ');
        return text + from;
    };
    const std::string lineComment = withSlashAtTheBoundary("// 2, NOT\n, B };\n");
    const std::string blockComment = withSlashAtTheBoundary("/* , NOT */, B };\n");
    const std::string division = withSlashAtTheBoundary("/ 2, B };\n");
    ASSERT_EQ(lineComment[kBoundary - 1], '/');
    EXPECT_EQ(scanned(lineComment, C), "1 [] A@1 B@2");
    EXPECT_EQ(scanned(blockComment, C), "1 [] A@1 B@1");
    EXPECT_EQ(scanned(division, C), "1 [] A@1 B@1");
}

TEST(PreprocessedEnums, PassesTheSourcesFailureOn) {
    testsupport::ChunkedSource source({kHeader + "enum { A"}, true);
    EXPECT_THROW(constgen_probe::findHeaderEnumerations(source, kHeaderName, C), host::FileError);
}

// A comma the template rule can't tell from a template argument's ends the
// value, and the name after it is marked, for the compile to check whatever
// that costs: in "CMP = x < y, AFTER" the "<" may open arguments that never
// close.
TEST(PreprocessedEnums, MarksTheNameAfterACommaTheRuleCantTell) {
    constgen_probe::HeaderEnumerations found = withinTime([&] {
        return constgen_probe::findHeaderEnumerations(kHeader + "enum { CMP = x < y, AFTER, PLAIN = 1, LAST };\n",
                                                      kHeaderName, Cxx);
    });
    ASSERT_EQ(found.enumerations.size(), 1u);
    std::string marks;
    for (const constgen_probe::Enumerator& enumerator : found.enumerations[0].enumerators) {
        marks += enumerator.name + (enumerator.uncertain ? "? " : " ");
    }
    EXPECT_EQ(marks, "CMP AFTER? PLAIN LAST ");
}

// The one walk over every enumerator: its index among them all (its value's
// in the object), its enumeration's, and its line, past enumerations that
// have none.
TEST(EveryEnumerator, IndexesEachAndSkipsEmptyEnumerations) {
    const std::vector<constgen_probe::Enumeration> enumerations = {
        {3, "", {{"A", 4}, {"B", 0}}}, {7, "", {}}, {9, "", {}}, {11, "n::", {{"C", 12}}}, {13, "", {}}};
    std::vector<std::string> walked;
    for (const constgen_probe::EnumeratorAt& each : constgen_probe::everyEnumerator(enumerations)) {
        walked.push_back(std::to_string(each.index) + " " + std::to_string(each.enumerationIndex) + " " +
                         each.enumeration.scope + each.enumerator.name + " " + std::to_string(each.line()));
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"0 0 A 4", "1 0 B 3", "2 3 n::C 12"}));
    const std::vector<constgen_probe::Enumeration> none = {{1, "", {}}};
    const constgen_probe::EveryEnumerator nothing = constgen_probe::everyEnumerator(none);
    EXPECT_FALSE(nothing.begin() != nothing.end());
}

}  // namespace
