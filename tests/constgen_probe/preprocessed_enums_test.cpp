// Which enumerations of the preprocessor's output are the header's, how a
// program that includes the header names their enumerators, which are left
// out and why, and where the scan refuses to guess.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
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

// The markers ahead of the source's own text in GCC's and in Clang's
// output of `cc -E SOURCE`, which differ in those of the built-in text.
std::string gccStart(const std::string& source) {
    return "# 0 \"" + source + "\"\n# 0 \"<built-in>\"\n# 0 \"<command-line>\"\n" +
           "# 1 \"/usr/include/stdc-predef.h\" 1 3 4\n# 0 \"<command-line>\" 2\n# 1 \"" + source + "\"\n";
}
std::string clangStart(const std::string& source) {
    return "# 1 \"" + source + "\"\n# 1 \"<built-in>\" 1\n# 1 \"<built-in>\" 3\n# 361 \"<built-in>\" 3\n" +
           "# 1 \"<command line>\" 1\n# 1 \"<built-in>\" 2\n# 1 \"" + source + "\" 2\n";
}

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

INSTANTIATE_TEST_SUITE_P(LineMarkers, PreprocessedEnums,
                         testing::ValuesIn(std::vector<ScanCase>{
                             {"TypedefWithInitialisers", C, kHeader + R"(typedef enum {
 RED,
 GREEN = (1 << 2),
 BLUE = f(1, RED) + 3,
} Colour;
)",
                              "1 [] RED@2 GREEN@3 BLUE@4"},
                             // Flags after the name are passed over.
                             {"FlagsAfterTheName", C, R"(# 1 "x.c"
# 40 "/src/colour.h" 1 3

enum { A,
 B };
)",
                              "41 [] A@41 B@42"},
                             // "#line" moves the count too.
                             {"ALineDirectiveWithoutAName", C, R"(# 1 "x.c"
# 40 "/src/colour.h" 1 3
#line 90
enum { C };
)",
                              "90 [] C@90"},
                             {"AnIncludedHeadersEnumeration", C, kHeader + R"(# 1 "/usr/include/base.h" 1
enum base { BASE };
# 2 "/src/colour.h" 2
enum { MINE };
)",
                              "2 [] MINE@2"},
                             // Another header's #line that names this one makes it no more ours.
                             {"AnotherHeadersLineDirectiveNamingThisOne", C, kHeader + R"(# 1 "/usr/include/base.h" 1
#line 9 "/src/colour.h"
enum 3 { UNREADABLE_BUT_NOT_OURS };
# 3 "/src/colour.h" 2
enum { MINE };
)",
                              "3 [] MINE@3"},
                             // The keyword is the header's, the names another file's.
                             {"XMacroListInAnotherHeader", C, kHeader + R"(enum {
# 1 "/src/list.h" 1
 ONE, TWO,
# 3 "/src/colour.h" 2
 LAST };
)",
                              "1 [] ONE@0 TWO@0 LAST@3"},
                             // Uses of a tag and opaque declarations define nothing: the
                             // definition after each is the only one.
                             {"ATagInADeclaration", Cxx, kHeader + R"(enum colour c;
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"ATagInATypedef", Cxx, kHeader + R"(typedef enum colour Colour;
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"ATagInAParameter", Cxx, kHeader + R"(int f(enum colour x);
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"AnOpaqueDeclaration", Cxx, kHeader + R"(enum Opaque : int;
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"AnOpaqueScopedDeclaration", Cxx, kHeader + R"(enum class Later : long;
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"ATagInATemplateParameter", Cxx, kHeader + R"(template <enum colour = RED> struct T;
enum colour { RED };
)",
                              "2 [] RED@2"},
                             {"TwoOnOneLine", C, kHeader + R"(enum t { A }; enum { B = 2 } b;
)",
                              "1 [] A@1 | 1 [] B@1"},
                             {"OctalEscapesInTheMarker", C, R"(# 1 "x.c"
# 1 "/src/m\303\274.h" 1
enum { NOT_THIS };
# 2 "x.c" 2
# 1 "/src/colour.h" 1
enum { THIS };
)",
                              "1 [] THIS@1"},
                             // Clang's output for a header named é1.h: an octal escape has at most
                             // three digits, and the "1" after \251 is the name's own.
                             {"ClangsOctalEscapesBeforeADigit", C, clangStart("m.c") + R"(# 1 "src/\303\2511.h" 1
enum { E1 };
# 2 "m.c" 2
)",
                              "1 [] E1@1",
                              "src/\xc3\xa9"
                              "1.h"},
                             {"NothingToFind", C, kHeader + R"(int x;
)",
                              ""},
                             // Found by fuzzing: the lexer looked one byte before the text.
                             {"ANumberFirst", C, R"(1 enum { NO_MARKER };
)",
                              ""},
                         }),
                         testsupport::CaseName());

// Rows of the text after the markers of a compiler's own start, each run
// as GCC writes it and as Clang does (with its blank line at the end):
// NAMEGcc and NAMEClang.
struct BothCompilersCase {
    const char* name;
    const char* source;
    std::string text;
    std::string expected;
    const char* header;
};

std::vector<ScanCase> underGccAndClang(const std::vector<BothCompilersCase>& rows,
                                       const std::vector<ScanCase>& others) {
    static std::deque<std::string> names;  // what the rows' names point to
    std::vector<ScanCase> cases;
    for (const BothCompilersCase& row : rows) {
        names.push_back(std::string(row.name) + "Gcc");
        cases.push_back({names.back().c_str(), C, gccStart(row.source) + row.text, row.expected, row.header});
        names.push_back(std::string(row.name) + "Clang");
        cases.push_back({names.back().c_str(), C, clangStart(row.source) + row.text + "\n", row.expected, row.header});
    }
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

// What stands at the header's own include depth is the header's, whatever
// name a #line gives it there; a #line elsewhere makes nothing the header's.
// GCC's and Clang's output of `cc -E -Isrc` on a file that includes the
// header by its name (the copy: on one that includes a file beginning with
// `#line 1 "src/copied.h"`, as the copy the build makes does), which differ
// in the markers of the built-in text before it.
INSTANTIATE_TEST_SUITE_P(
    LineDirectives, PreprocessedEnums,
    testing::ValuesIn(underGccAndClang(
        {
            {"ANameOfAnotherFile", "parser.c", R"pp(# 1 "src/parser.h" 1
enum token { TOK_NONE };
# 120 "grammar.y"
enum { GRAMMAR = 1,
  G2 };
# 2 "parser.c" 2
)pp",
             "1 [] TOK_NONE@1 | 120 [] GRAMMAR@120 G2@121", "src/parser.h"},
            // Back from an include, the name of the other file is still the
            // header's.
            {"AnIncludeUnderANameOfAnotherFile", "parser.c", R"pp(# 1 "src/parser.h" 1
# 120 "grammar.y"
# 1 "src/base.h" 1
enum { BASE };
# 123 "grammar.y" 2
enum { AFTER_INCLUDE };
# 2 "parser.c" 2
)pp",
             "123 [] AFTER_INCLUDE@123", "src/parser.h"},
            {"ItsOwnRelativeName", "status.c", R"pp(# 1 "src/status.h" 1
# 5 "status.h"
enum status { OK,
  FAILED };
# 2 "status.c" 2
)pp",
             "5 [] OK@5 FAILED@6", "src/status.h"},
            // A marker without flags that names the header at line 1, as the
            // header's own first one does.
            {"AnIncludedHeadersNameForItAtLineOne", "colour.c", R"pp(# 1 "src/colour.h" 1
enum { RED };
# 1 "src/other.h" 1
# 1 "src/colour.h"
enum { FAKE_FIRST = 7 };
# 3 "src/colour.h" 2
enum { GREEN };
# 2 "colour.c" 2
)pp",
             "1 [] RED@1 | 3 [] GREEN@3", "src/colour.h"},
            {"AnIncludedHeadersNameForItAtALaterLine", "colour.c", R"pp(# 1 "src/colour.h" 1
enum { RED };
# 1 "src/other.h" 1
# 9 "src/colour.h"
enum { FAKE = 7 };
# 3 "src/colour.h" 2
enum { GREEN };
# 2 "colour.c" 2
)pp",
             "1 [] RED@1 | 3 [] GREEN@3", "src/colour.h"},
        },
        {
            // The copy and what it includes from its folder, which Clang
            // names "./NAME" and GCC "NAME".
            {"ACopyUnderItsNameGcc", C, gccStart("copied.c") + R"pp(# 1 "copied-copy.h" 1
# 1 "src/copied.h"
enum { COPIED };
# 2 "copied.c" 2
)pp",
             "1 [] COPIED@1", "src/copied.h"},
            {"ACopyUnderItsNameClang", C, clangStart("copied.c") + R"pp(# 1 "./copied-copy.h" 1
# 1 "src/copied.h"
enum { COPIED };
# 2 "copied.c" 2

)pp",
             "1 [] COPIED@1", "src/copied.h"},
            {"AnIncludeInACopyUnderItsNameGcc", C, gccStart("copied.c") + R"pp(# 1 "copied-copy.h" 1
# 1 "src/copied.h"
# 1 "base.h" 1
enum { BASE };
# 3 "src/copied.h" 2
enum { AFTER };
# 2 "copied.c" 2
)pp",
             "3 [] AFTER@3", "src/copied.h"},
            {"AnIncludeInACopyUnderItsNameClang", C, clangStart("copied.c") + R"pp(# 1 "./copied-copy.h" 1
# 1 "src/copied.h"
# 1 "./base.h" 1
enum { BASE };
# 3 "src/copied.h" 2
enum { AFTER };
# 2 "copied.c" 2

)pp",
             "3 [] AFTER@3", "src/copied.h"},
            // A note's line follows the #line too.
            {"NotesFollowIt", Cxx, R"(# 1 "x.cpp"
# 1 "/src/colour.h" 1
#line 120 "grammar.y"

enum class S { A };
)",
             "121 out: scoped"},
            // A directive that is no line marker moves no line.
            {"APragmaKeepsTheLineCount", C, kHeader + R"(#pragma pack(push, 1)
enum { AFTER_PRAGMA };
)",
             "2 [] AFTER_PRAGMA@2"},
        })),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Attributes, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        {"AStandardAttributeOnAClass", Cxx, kHeader + R"(struct [[nodiscard]] ND { enum { SND = 4 }; };
)",
         "1 [ND::] SND@1"},
        {"AlignasBeforeAnAttributeOnAClass", Cxx, kHeader + R"(struct alignas(8) [[deprecated]] Old { enum { O1 }; };
)",
         "1 [Old::] O1@1"},
        {"AScopedAttributeWithAStringOnAClass", Cxx,
         kHeader + R"(class [[gnu::visibility("default")]] W { public: enum { WV = 7 }; };
)",
         "1 [W::] WV@1"},
        {"AGnuAttributeOnAClass", Cxx, kHeader + R"(struct __attribute__((packed)) S { enum { A = 5 }; };
)",
         "1 [S::] A@1"},
        {"AnEmptyAttributeListOnAClass", Cxx, kHeader + R"(struct [[]] E { enum { EM }; };
)",
         "1 [E::] EM@1"},
        {"AlignasOnAClassThatHasNoName", Cxx, kHeader + R"(struct alignas(8) { enum { UN }; } v;
)",
         "1 out: in a class that has no name"},
        {"ADeclspecOnAClass", Cxx, kHeader + R"(struct __declspec(dllexport) D { enum { DE }; };
)",
         "1 [D::] DE@1"},
        // In C a struct's enumerations are the file's, whatever its head holds.
        {"AGnuAttributeOnACStruct", C, kHeader + R"(struct __attribute__((packed)) S { enum { A = 5 } a; };
)",
         "1 [] A@1"},
        {"AStandardAttributeOnACStruct", C, kHeader + R"(struct [[deprecated]] D { enum { DA } d; };
)",
         "1 [] DA@1"},
        {"ACStructThatHasNoName", C, kHeader + R"(struct { enum { NN } n; } v;
)",
         "1 [] NN@1"},
        {"AStandardAttributeOnAnEnumeration", Cxx, kHeader + R"(enum [[deprecated]] E { A = 1 };
)",
         "1 [] A@1"},
        {"AGnuAttributeOnAnEnumeration", Cxx, kHeader + R"(enum __attribute__((packed)) P { LAST };
)",
         "1 [] LAST@1"},
        {"AGnuAttributeOnAnEnumerator", Cxx, kHeader + R"(enum P { OLD __attribute__((deprecated)) = 1, LAST };
)",
         "1 [] OLD@1 LAST@1"},
        {"AStandardAttributeOnAnEnumerator", Cxx, kHeader + R"(enum P { NEW [[deprecated]] = 2, LAST };
)",
         "1 [] NEW@1 LAST@1"},
        {"ADeclspecOnAnEnumerator", Cxx, kHeader + R"(enum P { MS __declspec(deprecated), LAST };
)",
         "1 [] MS@1 LAST@1"},
        {"AGnuAttributeAfterAnEnumerationsBody", Cxx, kHeader + R"(enum P { LAST } __attribute__((aligned(4)));
)",
         "1 [] LAST@1"},
        {"AGnuAttributeOnACEnumeration", C, kHeader + R"(enum __attribute__((packed)) small { C };
)",
         "1 [] C@1"},
        {"AGnuAttributeOnACEnumerator", C, kHeader + R"(enum small { A __attribute__((deprecated)) = 1, C };
)",
         "1 [] A@1 C@1"},
        {"AStandardAttributeOnACEnumerator", C, kHeader + R"(enum small { B [[deprecated]], C };
)",
         "1 [] B@1 C@1"},
    }),
    testsupport::CaseName());

// Namespaces, classes and templates: what names an enumeration's
// enumerators from outside, and which places hide them.
INSTANTIATE_TEST_SUITE_P(
    Scopes, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        // After each namespace the file's scope is back.
        {"ANestedNamespaceDefinitionWithAnInlinePart", Cxx, kHeader + R"(namespace a::inline b { enum { X }; }
enum { LAST };
)",
         "1 [a::b::] X@1 | 2 [] LAST@2"},
        {"ANamespaceWithAGnuAttribute", Cxx,
         kHeader + R"(namespace vis __attribute__((visibility("default"))) { enum { V }; }
enum { LAST };
)",
         "1 [vis::] V@1 | 2 [] LAST@2"},
        {"ANamespaceWithAStandardAttribute", Cxx, kHeader + R"(namespace [[deprecated]] dep { enum { D }; }
enum { LAST };
)",
         "1 [dep::] D@1 | 2 [] LAST@2"},
        {"AnInlineNamespace", Cxx, kHeader + R"(inline namespace v1 { enum { VERSIONED }; }
enum { LAST };
)",
         "1 [v1::] VERSIONED@1 | 2 [] LAST@2"},
        {"AnUnnamedNamespace", Cxx, kHeader + R"(namespace { enum { ANON }; }
enum { LAST };
)",
         "1 [] ANON@1 | 2 [] LAST@2"},
        {"ANestedNamespaceDefinitionInsideANamespace", Cxx,
         kHeader + R"(namespace a { namespace b::c { enum { DEEP }; } enum { A_ONLY }; }
enum { LAST };
)",
         "1 [a::b::c::] DEEP@1 | 1 [a::] A_ONLY@1 | 2 [] LAST@2"},
        {"ANamespaceAlias", Cxx, kHeader + R"(namespace alias = a::b;
enum { LAST };
)",
         "2 [] LAST@2"},
        // Linkage blocks are transparent.
        {"ACLinkageBlock", Cxx, kHeader + R"(extern "C" { enum { LINKED }; }
enum { AFTER };
)",
         "1 [] LINKED@1 | 2 [] AFTER@2"},
        {"ANamespaceInACxxLinkageBlock", Cxx, kHeader + R"(extern "C++" { namespace l { enum { L2 }; } }
enum { AFTER };
)",
         "1 [l::] L2@1 | 2 [] AFTER@2"},
        {"ALinkageSpecificationOfOneDeclaration", Cxx, kHeader + R"(extern "C" int f(void);
enum { AFTER };
)",
         "2 [] AFTER@2"},
        {"AModuleExportBlock", Cxx, kHeader + R"(export { enum { IN_BLOCK }; }
)",
         "1 [] IN_BLOCK@1"},
        {"AnExportedNamespace", Cxx, kHeader + R"(export namespace m { enum { IN_NAMESPACE }; }
)",
         "1 [m::] IN_NAMESPACE@1"},
        {"AnExportedEnumeration", Cxx, kHeader + R"(export enum { EXPORTED };
)",
         "1 [] EXPORTED@1"},
        {"AnExportedTemplate", Cxx, kHeader + R"(export template <class T> struct X { enum { T1 }; };
)",
         "1 out: in a template"},
        // Public classes qualify.
        {"AStructsMember", Cxx, kHeader + R"(struct S { enum { OPEN }; };
)",
         "1 [S::] OPEN@1"},
        {"ANestedStructsMember", Cxx, kHeader + R"(struct S { struct T { enum { INNER }; }; };
)",
         "1 [S::T::] INNER@1"},
        {"AMemberEnumerationDefinedOutside", Cxx, kHeader + R"(enum S::E : int { DEFINED_OUTSIDE };
)",
         "1 [S::] DEFINED_OUTSIDE@1"},
        {"AClassOfAQualifiedName", Cxx, kHeader + R"(struct A::B { enum { QUALIFIED }; };
)",
         "1 [A::B::] QUALIFIED@1"},
        {"AUnionsMember", Cxx, kHeader + R"(union U { enum { IN_UNION }; int i; };
)",
         "1 [U::] IN_UNION@1"},
        {"AnEnumerationInAnAlias", Cxx, kHeader + R"(using Alias = enum { IN_ALIAS };
)",
         "1 [] IN_ALIAS@1"},
        // Access decides.
        {"AClassIsPrivateUntilPublic", Cxx, kHeader + R"(class K { enum { HIDDEN }; public: enum E { SHOWN }; };
)",
         "1 [K::] SHOWN@1 | 1 out: a non-public class member"},
        {"APrivatePart", Cxx, kHeader + R"(struct S { private: enum { P }; public: enum { R }; };
)",
         "1 [S::] R@1 | 1 out: a non-public class member"},
        {"AProtectedPart", Cxx, kHeader + R"(struct S { protected: enum { Q }; public: enum { R }; };
)",
         "1 [S::] R@1 | 1 out: a non-public class member"},
        {"AClassInAPrivatePart", Cxx, kHeader + R"(class O { struct I { enum { IN_PRIVATE }; }; };
)",
         "1 out: a non-public class member"},
        {"AClassInAPublicPart", Cxx, kHeader + R"(class O { public: struct P { enum { IN_PUBLIC }; }; };
)",
         "1 [O::P::] IN_PUBLIC@1"},
        {"APublicPartOfAPrivateClass", Cxx,
         kHeader + R"(class Pv { public: int x; private: struct Pub { public: enum { DEEP }; }; };
)",
         "1 out: a non-public class member"},
        // A member declared in a non-public part stays one where it is
        // defined. K declares one of each kind in each part.
        {"APrivateEnumerationDefinedOutside", Cxx,
         kHeader + R"(class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };
enum K::E : int { PRIVATE_OUTSIDE };
)",
         "2 out: a non-public class member"},
        {"APublicEnumerationDefinedOutside", Cxx,
         kHeader + R"(class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };
enum K::P : int { PUBLIC_OUTSIDE };
)",
         "2 [K::] PUBLIC_OUTSIDE@2"},
        {"APrivateClassDefinedOutside", Cxx,
         kHeader + R"(class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };
struct K::I { enum { IN_I }; };
)",
         "2 out: a non-public class member"},
        {"APublicClassDefinedOutside", Cxx,
         kHeader + R"(class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };
struct K::Q { enum { IN_Q }; };
)",
         "2 [K::Q::] IN_Q@2"},
        {"APrivateScopedEnumerationDefinedOutside", Cxx,
         kHeader + R"(class K { enum E : int; enum class F : int; struct I; public: enum P : int; struct Q; };
enum class K::F : int { SCOPED_PRIVATE };
)",
         "2 out: a non-public class member"},
        {"APrivateMemberOfANamespacesClass", Cxx, kHeader + R"(namespace n { class C { enum E : int; }; }
enum n::C::E : int { NESTED_PRIVATE };
)",
         "2 out: a non-public class member"},
        // A use of the member's tag in a private part declares nothing.
        {"ATagUsedInAPrivatePart", Cxx, kHeader + R"(struct Pub { enum E : int; private: enum E e2; friend class Fr; };
enum Pub::E : int { DECLARED_PUBLIC };
)",
         "2 [Pub::] DECLARED_PUBLIC@2"},
        // A friend is no member.
        {"AFriendInAPrivatePart", Cxx, kHeader + R"(struct Pub { enum E : int; private: enum E e2; friend class Fr; };
class Fr { public: enum { FRIEND }; };
)",
         "2 [Fr::] FRIEND@2"},
        {"AVariableOfAClassThatHasNoName", Cxx, kHeader + R"(struct { enum { NO_NAME }; } unnamed;
)",
         "1 out: in a class that has no name"},
        {"APointerTypedefOfAClassThatHasNoName", Cxx, kHeader + R"(typedef struct { enum { TYPEDEF_POINTER }; } *T;
)",
         "1 out: in a class that has no name"},
        {"AMemberAfterAnAnonymousUnion", Cxx,
         kHeader + R"(struct Named { union { int i; }; enum { AFTER_ANONYMOUS_UNION }; };
)",
         "1 [Named::] AFTER_ANONYMOUS_UNION@1"},
        // C++ names an unnamed class by the first name a typedef (or an alias)
        // declares for it, after the body; the file's scope is back after it.
        {"ATypedefsName", Cxx, kHeader + R"(typedef struct { enum { TV = 2 }; } N;
enum { AFTER };
)",
         "1 [N::] TV@1 | 2 [] AFTER@2"},
        // A pointer's is none.
        {"ATypedefsFirstNameThatIsNoPointers", Cxx, kHeader + R"(typedef struct { enum { P1 }; } *P, Q;
enum { AFTER };
)",
         "1 [Q::] P1@1 | 2 [] AFTER@2"},
        // A member's declarator names no class.
        {"AClassThatHasNoNameInATypedefsClass", Cxx,
         kHeader + R"(typedef struct { struct { enum { DEEPER }; } inner; } *P, Q;
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a class that has no name"},
        {"AMemberTypedefsClass", Cxx,
         kHeader + R"(struct S { typedef class { enum { HIDDEN }; public: enum { IN_S }; } M; };
enum { AFTER };
)",
         "1 [S::M::] IN_S@1 | 2 [] AFTER@2 | 1 out: a non-public class member"},
        {"AnAliasName", Cxx, kHeader + R"(using Al = struct { enum { ALIASED }; };
enum { AFTER };
)",
         "1 [Al::] ALIASED@1 | 2 [] AFTER@2"},
        // A pointer's name is none, and then the body's enumerations are left
        // out in their keywords' order.
        {"ATypedefOfAPointerOnly", Cxx, kHeader + R"(typedef struct {
 enum { NO_NAME };
 void f() { enum { IN_F }; }
 typedef struct { enum { INNER }; } I;
} *R;
enum { AFTER };
)",
         "6 [] AFTER@6 | 2 out: in a class that has no name | 3 out: in a class that has no name | 4 out: in a class "
         "that has no name"},
        {"AConstClassWithAnAttributedName", Cxx, kHeader + R"(typedef const struct { enum { CV }; } C [[deprecated]], D;
enum { AFTER };
)",
         "1 [C::] CV@1 | 2 [] AFTER@2"},
        {"QualifiersAfterTheBody", Cxx, kHeader + R"(typedef struct { enum { CV2 }; } const volatile E;
enum { AFTER };
)",
         "1 [E::] CV2@1 | 2 [] AFTER@2"},
        // Templates, and after each the file's scope is back.
        {"AClassTemplate", Cxx, kHeader + R"(template <class T> struct Box { enum { IN_TEMPLATE }; };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        {"APartialSpecialisation", Cxx, kHeader + R"(template <class T> struct Box<T*> { enum { PARTIAL }; };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        {"AFunctionTemplate", Cxx, kHeader + R"(template <class T> int f() { enum { L }; return 0; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        {"AnAliasTemplate", Cxx, kHeader + R"(template <class T> using P = T*;
enum { AFTER };
)",
         "2 [] AFTER@2"},
        {"ATemplateAfterExtension", Cxx, kHeader + R"(__extension__ template <class T> struct Q { enum { EXTENSION }; };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        // An explicit specialisation is no template: C++ names its members
        // by its arguments.
        {"AClassSpecialisation", Cxx, kHeader + R"(template <> struct Box<int> { enum { IN_SPEC = 9 }; };
enum { AFTER };
)",
         "1 [Box<int>::] IN_SPEC@1 | 2 [] AFTER@2"},
        {"ASpecialisationsArgumentsOfEveryKind", Cxx,
         kHeader + R"(namespace ns { template <> struct Arr<::g::K, unsigned long, -3> : Base<1> { enum { ARGS }; }; }
enum { AFTER };
)",
         "1 [ns::Arr< ::g::K,unsigned long,-3>::] ARGS@1 | 2 [] AFTER@2"},
        {"ASpecialisationAfterExtension", Cxx,
         kHeader + R"(__extension__ template <> class Box<long> { public: enum { EXTENSION }; };
enum { AFTER };
)",
         "1 [Box<long>::] EXTENSION@1 | 2 [] AFTER@2"},
        {"AMemberEnumerationsSpecialisation", Cxx, kHeader + R"(template <> enum A<int>::E : int { MEMBER_ENUM };
enum { AFTER };
)",
         "1 [A<int>::] MEMBER_ENUM@1 | 2 [] AFTER@2"},
        // One of a function, or of a member template, is still what it was.
        {"AFunctionsSpecialisation", Cxx, kHeader + R"(template <> int f<int>() { enum { IN_FUNCTION }; return 0; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        {"AMemberTemplatesSpecialisation", Cxx,
         kHeader + R"(template <> template <class U> struct A<int>::B { enum { MEMBER_TEMPLATE }; };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
        {"ADeclaredSpecialisation", Cxx, kHeader + R"(template <> struct Box<char>;
enum { AFTER };
)",
         "2 [] AFTER@2"},
        // A "<" opens template arguments only after a name, in a class's head
        // as in an initialiser: after a number it compares.
        {"AComparisonInASpecialisationsArguments", Cxx, kHeader + R"(template <> struct Box<1 < 2> { enum { X }; };
)",
         "1 [Box<1<2>::] X@1"},
        // The attribute before its qualified name is passed over, not refused.
        {"ATemplatesMemberEnumerationDefinedOutside", Cxx,
         kHeader + R"(template <class T> enum [[deprecated]] S<T>::E : int { X };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a template"},
    }),
    testsupport::CaseName());

// Function bodies and parameter declarations, which hide what they hold, and
// where else a C enumeration stands.
INSTANTIATE_TEST_SUITE_P(
    FunctionBodies, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        // An operator's "=" begins no initialiser: the class's members after
        // its body are read.
        {"AnAssignmentOperator", Cxx, kHeader + R"(struct Op {
 Op& operator=(const Op&) { enum { IN_ASSIGN }; return *this; }
 enum { AFTER_OPERATORS };
};
)",
         "3 [Op::] AFTER_OPERATORS@3 | 2 out: in a function body"},
        // Found in the standard library: "operator^=" once began an
        // initialiser, and its body then hid the class's enumerations.
        {"ACompoundAssignmentOperator", Cxx, kHeader + R"(struct Op {
 Op& operator^=(int) { return *this; }
 enum { AFTER_OPERATORS };
};
)",
         "3 [Op::] AFTER_OPERATORS@3"},
        {"AComparisonOperator", Cxx, kHeader + R"(struct Op {
 bool operator<=(int) const { return true; }
 enum { AFTER_OPERATORS };
};
)",
         "3 [Op::] AFTER_OPERATORS@3"},
        {"AnInlineFunction", Cxx, kHeader + R"(inline int f() { enum { L1 }; return 0; }
enum { LAST };
)",
         "2 [] LAST@2 | 1 out: in a function body"},
        {"AMemberFunction", Cxx, kHeader + R"(struct M {
 void f() { enum { L2 }; }
 enum { AFTER_FUNCTION };
};
)",
         "3 [M::] AFTER_FUNCTION@3 | 2 out: in a function body"},
        {"AConstNoexceptMemberFunction", Cxx, kHeader + R"(struct M {
 int g() const noexcept { enum { L3 }; return 0; }
 enum { AFTER_FUNCTION };
};
)",
         "3 [M::] AFTER_FUNCTION@3 | 2 out: in a function body"},
        {"AMemberFunctionsTrailingReturnType", Cxx, kHeader + R"(struct M {
 auto h() -> int { enum { L4 }; return 0; }
 enum { AFTER_FUNCTION };
};
)",
         "3 [M::] AFTER_FUNCTION@3 | 2 out: in a function body"},
        {"AConstructorsMemberInitialisers", Cxx, kHeader + R"(struct M {
 M() : a(1), b{2} { enum { L5 }; }
 int a, b;
 enum { AFTER_CONSTRUCTOR };
};
)",
         "4 [M::] AFTER_CONSTRUCTOR@4 | 2 out: in a function body"},
        {"ALambda", Cxx, kHeader + R"(auto lambda = [] { enum { L6 }; };
enum { LAST };
)",
         "2 [] LAST@2 | 1 out: in a function body"},
        {"ALambdasTrailingReturnType", Cxx, kHeader + R"(auto typed = []() -> int { enum { L7 }; return 0; };
enum { LAST };
)",
         "2 [] LAST@2 | 1 out: in a function body"},
        {"ACStructIsNoFunction", C, kHeader + R"(struct s { enum { IN_STRUCT } e; };
enum { AFTER };
)",
         "1 [] IN_STRUCT@1 | 2 [] AFTER@2"},
        {"ACFunction", C, kHeader + R"(static void f(void) { enum { IN_FUNCTION }; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a function body"},
        {"ACOldStyleDefinition", C, kHeader + R"(int g(a) int a; { enum { OLD_STYLE }; return a; }
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: in a function body"},
        {"ACArraysInitialiser", C, kHeader + R"(static int v[] = { 1, 2 };
enum { AFTER };
)",
         "2 [] AFTER@2"},
        {"ACFunctionReturningAnEnumeration", C, kHeader + R"(enum e { E1 } h(void) { enum { RETURNS_ENUM }; return E1; }
enum { AFTER };
)",
         "1 [] E1@1 | 2 [] AFTER@2 | 1 out: in a function body"},
        // Old-style parameter declarations are the function's scope: another
        // header's KR = 7 in view must not lend KR its value.
        {"AnEnumerationAmongOldStyleParameters", C, kHeader + R"(# 1 "/usr/include/other.h" 1
enum { KR = 7 };
# 2 "/src/colour.h" 2
static int g(a) enum { KR = 1 } a; { return a; }
enum { AFTER };
)",
         "3 [] AFTER@3 | 2 out: in a parameter declaration"},
        {"AStructAmongOldStyleParameters", C, kHeader + R"(int h(a, b)
 int a;
 struct s { enum { KS } m; } *b;
{ enum { BODY }; return a; }
enum { AFTER };
)",
         "5 [] AFTER@5 | 3 out: in a parameter declaration | 4 out: in a function body"},
        // An attribute or an assembler name after the parameters declares
        // none.
        {"AnAttributeAfterTheParameters", C, kHeader + R"(int c(void) __attribute__((cold)); enum { AFTER_ATTRIBUTE };
)",
         "1 [] AFTER_ATTRIBUTE@1"},
        {"AnAssemblerNameAfterTheParameters", C, kHeader + R"(int n(void) __asm__("n2"); enum { AFTER_ASM };
)",
         "1 [] AFTER_ASM@1"},
        {"AnOldStyleDefinitionBeforeADeclaration", C, kHeader + R"(int k(a) int a; { return a; } enum { AFTER };
)",
         "1 [] AFTER@1"},
        // A prototype's parameter list is a scope of its own, as old-style
        // declarations are the function's: no program outside names them.
        {"CEnumInAParameterList", C, kHeader + R"(void f(int a,
 enum e { P } x);
enum { AFTER };
)",
         "3 [] AFTER@3 | 2 out: in a parameter declaration"},
        // An old-style definition before it changes nothing for a prototype.
        {"CEnumInAPrototypeAfterOldStyleDeclarations", C, kHeader + R"(int g(a) enum { KR = 1 } a; { return a; }
int p(enum e { P } x);
)",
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
        // In C an enumeration is the file's wherever it is defined but in a
        // function: in a struct, in parentheses, in another's initialiser.
        {"CEnumerationInAnotherEnumerationsInitialiser", C, kHeader + R"(enum o { X = sizeof(enum i { I1 }), Y };
)",
         "1 [] X@1 Y@1 | 1 [] I1@1"},
        {"CEnumerationInParentheses", C, kHeader + R"(int v = sizeof(enum inpar { P1 });
)",
         "1 [] P1@1"},
        {"CEnumerationInAStructInParentheses", C, kHeader + R"(int w = sizeof(struct t { enum { IN_T } e; });
)",
         "1 [] IN_T@1"},
        // Found before: the heads of these two were passed over unread.
        {"CEnumerationInAStructsAttribute", C,
         kHeader + R"(struct __attribute__((aligned(sizeof(enum x { X })))) S { int a; };
)",
         "1 [] X@1"},
        {"CEnumerationInAnEnumerationsAttribute", C,
         kHeader + R"(enum __attribute__((aligned(sizeof(enum y { Y })))) outer { O1 };
)",
         "1 [] O1@1 | 1 [] Y@1"},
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
        {"AStructFirst", Cxx, R"(struct First { enum { F1 }; };
# 1 "/src/colour.h"
struct S { enum { F2 }; };
)",
         "1 [S::] F2@1"},
        {"BasesWithAccessAndTemplateArguments", Cxx,
         kHeader + R"(struct S : public B<int, 2>, private C { enum { SB }; };
)",
         "1 [S::] SB@1"},
        {"AFinalClass", Cxx, kHeader + R"(class F final { public: enum { FF }; };
)",
         "1 [F::] FF@1"},
        {"ACastInABasesTemplateArgument", Cxx, kHeader + R"(struct P : B<int, static_cast<int>(.5)> { enum { PN }; };
)",
         "1 [P::] PN@1"},
        {"AClassNamedFinal", Cxx, kHeader + R"(struct final { enum { NAMED_FINAL }; };
)",
         "1 [final::] NAMED_FINAL@1"},
        {"AVirtualQualifiedBase", Cxx, kHeader + R"(struct V : virtual A::Base { enum { VB }; };
)",
         "1 [V::] VB@1"},
        // The braces of a template argument are no body.
        {"BracesInABasesTemplateArgument", Cxx, kHeader + R"(struct D : B<int{1}> { enum E { X }; };
)",
         "1 [D::] X@1"},
        // A lambda in a base clause (C++20): its body is a function's.
        {"LambdaInABaseClause", Cxx,
         kHeader + R"(struct L : decltype([] { enum { IN_LAMBDA }; return B{}; }()) { enum { OWN }; };
)",
         "1 [L::] OWN@1 | 1 out: in a function body"},
        // Clang's: a lambda in an underlying type.
        {"LambdaInAnUnderlyingType", Cxx, kHeader + R"(enum E : decltype([] { enum { X }; return 0; }()) { A };
)",
         "1 [] A@1 | 1 out: in a function body"},
        {"ADecltypeUnderlyingType", Cxx, kHeader + R"(enum E1 : decltype(x) { A1 };
)",
         "1 [] A1@1"},
        {"AnUnderlyingTypeOfSeveralWords", Cxx, kHeader + R"(enum E2 : unsigned long long { A2 = ~0ULL };
)",
         "1 [] A2@1"},
        {"ANamespacesUnderlyingType", Cxx, kHeader + R"(enum E3 : std::uint8_t { A3 };
)",
         "1 [] A3@1"},
        {"AGloballyQualifiedUnderlyingType", Cxx, kHeader + R"(enum E4 : ::ns::T { A4 };
)",
         "1 [] A4@1"},
        {"ATemplateUnderlyingTypeWithAComparison", Cxx,
         kHeader + R"(enum E5 : std::conditional_t<(sizeof(int) > 4), long, int> { A5 };
)",
         "1 [] A5@1"},
        {"AnUnnamedEnumerationsUnderlyingType", Cxx, kHeader + R"(enum : int { A6 };
)",
         "1 [] A6@1"},
        {"AConstUnderlyingType", Cxx, kHeader + R"(enum E7 : const int { A7 };
)",
         "1 [] A7@1"},
        // Scoped enumerations are left out, and the file's scope is back
        // after each.
        {"AnEnumClass", Cxx, kHeader + R"(enum class Sc { S1 };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: scoped"},
        {"AnEnumClassWithAnUnderlyingType", Cxx, kHeader + R"(enum class Sci : int { S2 };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: scoped"},
        {"AnEnumStructWithAnAttribute", Cxx, kHeader + R"(enum struct [[x]] Ss { S3 };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: scoped"},
        {"AnEnumStructWithADecltypeUnderlyingType", Cxx, kHeader + R"(enum struct St : decltype(0) { S4 };
enum { AFTER };
)",
         "2 [] AFTER@2 | 1 out: scoped"},
        // A non-public place hides a scoped enumeration before its kind, and
        // so does a template.
        {"AScopedEnumerationInAPrivatePart", Cxx, kHeader + R"(class K { enum class E { A }; };
)",
         "1 out: a non-public class member"},
        {"AScopedEnumerationInATemplate", Cxx, kHeader + R"(template <class T> struct X { enum class F { B }; };
)",
         "1 out: in a template"},
    }),
    testsupport::CaseName());

// Where an enumerator's value ends: at the first comma outside its brackets,
// where an angle bracket counts only as it opens template arguments.
INSTANTIATE_TEST_SUITE_P(
    Initialisers, PreprocessedEnums,
    testing::ValuesIn(std::vector<ScanCase>{
        // Template arguments keep their commas.
        {"AQualifiedTemplatesArguments", Cxx, kHeader + R"(enum { T = std::is_same<int, long>::value, U };
)",
         "1 [] T@1 U@1"},
        {"ATemplatesArguments", Cxx, kHeader + R"(enum { A = S<int, char>::value, B };
)",
         "1 [] A@1 B@1"},
        {"ANameAmongTheArguments", Cxx,
         kHeader + R"(namespace n { constexpr int K = 5; enum { A = X<1, K>::value, D }; }
)",
         "1 [n::] A@1 D@1"},
        {"ThreeArguments", Cxx, kHeader + R"(enum { M = X<1, K, 2>::v, O };
)",
         "1 [] M@1 O@1"},
        {"NestedTemplateArguments", Cxx, kHeader + R"(enum { N = X<Y<1, 2>, K>::v, O };
)",
         "1 [] N@1 O@1"},
        // "<" after a number opens no angle bracket: the ">" closes X's, and B
        // is an argument.
        {"AComparisonInTemplateArguments", Cxx, kHeader + R"(enum E { A = X<1, B, 2<3>::v, C };
)",
         "1 [] A@1 C@1"},
        // Nor does a ">" in parentheses close one: the last ">" closes Y's.
        {"ParenthesesInTemplateArguments", Cxx, kHeader + R"(enum E { A = Y<1, B, (2)>::v, C };
)",
         "1 [] A@1 C@1"},
        // Comparisons and shifts are no brackets: the comma after each ends
        // the value.
        {"ALessThanAfterANumber", Cxx, kHeader + R"(enum { LT = 1 < 2, NEXT };
)",
         "1 [] LT@1 NEXT@1"},
        {"AGreaterThan", Cxx, kHeader + R"(enum { GT = 3 > 2, NEXT };
)",
         "1 [] GT@1 NEXT@1"},
        {"ALeftShift", Cxx, kHeader + R"(enum { SH = 1 << 3, NEXT };
)",
         "1 [] SH@1 NEXT@1"},
        {"ARightShift", Cxx, kHeader + R"(enum { SR = 8 >> 1, NEXT };
)",
         "1 [] SR@1 NEXT@1"},
        // The "<" may open arguments that never close: the comma still ends
        // the value (MarksTheNameAfterACommaTheRuleCantTell checks the mark).
        {"ALessThanAfterAName", Cxx, kHeader + R"(enum { CMP = x < y, AFTER };
)",
         "1 [] CMP@1 AFTER@1"},
        {"ALessThanOrEqual", Cxx, kHeader + R"(enum { LE = a <= b, NEXT };
)",
         "1 [] LE@1 NEXT@1"},
        {"AGreaterThanOrEqual", Cxx, kHeader + R"(enum { GE = a >= b, NEXT };
)",
         "1 [] GE@1 NEXT@1"},
        {"AnEquality", Cxx, kHeader + R"(enum { EQ = a == b, NEXT };
)",
         "1 [] EQ@1 NEXT@1"},
        // Brackets in C++ initialisers keep their commas.
        {"ACallsArguments", Cxx, kHeader + R"(enum { CALL = f(1, 2), NEXT };
)",
         "1 [] CALL@1 NEXT@1"},
        {"AStringsSubscript", Cxx, kHeader + R"(enum { INDEX = "ab"[1], NEXT };
)",
         "1 [] INDEX@1 NEXT@1"},
        {"ALambdaCalled", Cxx, kHeader + R"(enum { LAM = [] { return 1; }(), NEXT };
)",
         "1 [] LAM@1 NEXT@1"},
        {"ABracedInitialiser", Cxx, kHeader + R"(enum { INIT = S{1, 2}.v, NEXT };
)",
         "1 [] INIT@1 NEXT@1"},
        {"ALambdaWithParametersAndAReturnType", Cxx,
         kHeader + R"(enum { TYPED = [](int a, int b) -> int { return a, b; }(1, 2), LAST };
)",
         "1 [] TYPED@1 LAST@1"},
        {"AnEnumerationInALambda", Cxx, kHeader + R"(enum { WITH_LOCAL = [] { enum { LOCAL }; return 1; }() };
)",
         "1 [] WITH_LOCAL@1 | 1 out: in a function body"},
        // C's commas count outside parentheses, whatever angle brackets stand
        // about.
        {"ACLessThan", C, kHeader + R"(enum { CA = 1 < 2, CB };
)",
         "1 [] CA@1 CB@1"},
        {"ACCommaInParentheses", C, kHeader + R"(enum { CC = (3, 4), NEXT };
)",
         "1 [] CC@1 NEXT@1"},
        {"ACCallComparedByGreaterThan", C, kHeader + R"(enum { CD = f(1, 2) > 0, CE };
)",
         "1 [] CD@1 CE@1"},
        // The next enumerator's "=" ends the look for a ">" that would close
        // the "<": one after it is that enumerator's comparison.
        {"AGreaterThanAfterTheNextEnumeratorsEquals", Cxx, kHeader + R"(enum { CMP = x < y, NEXT = 2 > 1 };
)",
         "1 [] CMP@1 NEXT@1"},
    }),
    testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(Lexer, PreprocessedEnums,
                         testing::ValuesIn(std::vector<ScanCase>{
                             // C++'s words are names in C.
                             {"CClassIsAName", C, kHeader + R"(enum class { IN_C_A_TAG } class;
)",
                              "1 [] IN_C_A_TAG@1"},
                             {"CTemplateIsAName", C, kHeader + R"(struct template { enum { T } t; };
)",
                              "1 [] T@1"},
                             {"COperatorAndNamespaceAreNames", C,
                              kHeader + R"(int operator = sizeof(enum namespace { N });
)",
                              "1 [] N@1"},
                             // A planted fault once dropped names that begin with a "z".
                             {"NamesOfZ", C, kHeader + R"(enum { zeta, z1 = 2, Zeta };
)",
                              "1 [] zeta@1 z1@1 Zeta@1"},
                             {"ANameOfAnUnderscore", C, kHeader + R"(enum { _z };
)",
                              "1 [] _z@1"},
                             {"ANameOfADollar", C, kHeader + R"(enum { $dollar };
)",
                              "1 [] $dollar@1"},
                             // A digit separator opens no character literal.
                             {"ADigitSeparator", Cxx, kHeader + R"(enum { K = 1'000, NEXT };
)",
                              "1 [] K@1 NEXT@1"},
                             {"ADigitSeparatorInAHexNumber", Cxx, kHeader + R"(enum { K2 = 0x1'0, NEXT };
)",
                              "1 [] K2@1 NEXT@1"},
                             {"AnExponentsSign", Cxx, kHeader + R"(enum { K3 = 1e+5, NEXT };
)",
                              "1 [] K3@1 NEXT@1"},
                             {"ANumberThatBeginsWithAPoint", Cxx, kHeader + R"(enum { K4 = .5e-1, NEXT };
)",
                              "1 [] K4@1 NEXT@1"},
                             // Literals hide nothing: what they hold is no code, and what follows
                             // them is.
                             {"AStringLiteral", Cxx, kHeader + R"(const char *s = "enum { NOT };";
enum { YES };
)",
                              "2 [] YES@2"},
                             {"ACharacterLiteral", Cxx, kHeader + R"(char c = '}';
enum { YES };
)",
                              "2 [] YES@2"},
                             {"ARawStringLiteralOverTwoLines", Cxx, kHeader + R"pp(auto r = R"x( enum { RAW }; 
 )" }; )x";
enum { YES };
)pp",
                              "3 [] YES@3"},
                             {"AUtf8RawStringLiteral", Cxx, kHeader + R"pp(auto p = u8R"(enum {P})";
enum { YES };
)pp",
                              "2 [] YES@2"},
                             {"AWideStringLiteral", Cxx, kHeader + R"(auto w = L"enum { W }";
enum { YES };
)",
                              "2 [] YES@2"},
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
                             {"DigraphBraces", Cxx, kHeader + R"(enum <% A %>;
)",
                              "1 [] A@1"},
                             {"ADigraphLineMarker", Cxx, kHeader + R"(%: 5 "/src/colour.h"
enum { B };
)",
                              "5 [] B@5"},
                             {"DigraphBracketsInAnInitialiser", Cxx, kHeader + R"(enum d <% B = a<:0:> %>;
)",
                              "1 [] B@1"},
                             // "<::" is "<" and "::", no digraph.
                             {"ALessThanBeforeAGlobalName", Cxx, kHeader + R"(enum { C = X<::ns::v>::w, D };
)",
                              "1 [] C@1 D@1"},
                             // Clang writes UTF-8, GCC universal character names: one name.
                             {"AUtf8Name", C,
                              kHeader + R"(enum { caf)"
                                        "\xc3\xa9"
                                        R"( };
)",
                              "1 [] caf\xc3\xa9@1"},
                             {"AUniversalCharacterNameInAName", C, kHeader + R"(enum { caf\U000000e9x };
)",
                              "1 [] caf\xc3\xa9x@1"},
                             {"UniversalCharacterNamesOfEitherCase", C, kHeader + R"(enum { \u00e9t\u00E9 };
)",
                              "1 [] \xc3\xa9t\xc3\xa9@1"},
                             {"AUniversalCharacterNameBeyondTheFirstPlane", C, kHeader + R"(enum { \U0001F600 };
)",
                              "1 [] \xf0\x9f\x98\x80@1"},
                             // The last code points before the surrogates, after them, and the last.
                             {"TheLastUniversalNameBeforeTheSurrogates", C, kHeader + R"(enum { \uD7FF };
)",
                              "1 [] \xed\x9f\xbf@1"},
                             {"TheFirstUniversalNameAfterTheSurrogates", C, kHeader + R"(enum { \uE000 };
)",
                              "1 [] \xee\x80\x80@1"},
                             {"TheLastUniversalName", C, kHeader + R"(enum { \U0010FFFF };
)",
                              "1 [] \xf4\x8f\xbf\xbf@1"},
                             // -C keeps comments in the output; a NUL may stand in them.
                             {"ALineCommentWithANul", C,
                              kHeader + R"(// enum { LINE_COMMENT }; )" + std::string(1, '\0') + R"( still the comment
enum { A };
)",
                              "2 [] A@2"},
                             {"ABlockCommentOverTwoLines", C, kHeader + R"(/* enum { BLOCK };
 */ enum { A };
)",
                              "2 [] A@2"},
                             {"ABlockCommentAmongEnumerators", C, kHeader + R"(enum { A, /* B, */ C };
)",
                              "1 [] A@1 C@1"},
                             {"ALineCommentAmongEnumerators", C, kHeader + R"(enum { C, // D,
 E };
)",
                              "1 [] C@1 E@2"},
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

// Read whole and a byte at a time: a refill inside the construct must not
// move the failure or hide it.
TEST_P(UnreadableEnums, FailAtTheirLine) {
    const FailureCase& row = GetParam();
    for (const bool byteWise : {false, true}) {
        SCOPED_TRACE(byteWise ? "read a byte at a time" : "read whole");
        try {
            withinTime([&] {
                if (!byteWise) {
                    return constgen_probe::findHeaderEnumerations(row.preprocessed, kHeaderName, row.language);
                }
                testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(row.preprocessed, 1);
                return constgen_probe::findHeaderEnumerations(source, kHeaderName, row.language);
            });
            ADD_FAILURE() << "no ScanFailure";
        } catch (const constgen_probe::ScanFailure& failure) {
            EXPECT_EQ(failure.line, row.line);
            EXPECT_NE(std::string(failure.what()).find(row.message), std::string::npos) << failure.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableEnums,
    testing::ValuesIn(std::vector<FailureCase>{
        {"NoTagAfterTheKeyword", C, kHeader + R"(int a;
enum 3 { A };
)",
         2, "a number after the keyword"},
        {"JunkAfterTheTag", C, kHeader + R"(enum E 5 { A };
)",
         1, "a number where a body or a declarator belongs"},
        {"NoEnumeratorName", C, kHeader + R"(enum { A, 1 };
)",
         1, "a number where an enumerator's name belongs"},
        {"NoCommaBetweenEnumerators", C, kHeader + R"(enum { A B };
)",
         1, "`B` after an enumerator"},
        {"TheTextEndsInTheBody", C, kHeader + R"(enum {
 A = 1)",
         1, "the text ends inside its body"},
        {"TheTextEndsInTheHead", Cxx, kHeader + R"(enum E : decltype((x) {)", 1, "underlying type runs past"},
        {"AnInvalidUniversalCharacterName", C, kHeader + R"(enum { ba\u12 };
)",
         1, "`\\` after an enumerator"},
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
        {"CxxEnumInsideAnotherEnumsInitialiser", Cxx, kHeader + R"(enum o {
 X = sizeof(enum i { I1 }) };
)",
         2, "inside an expression"},
        {"CxxEnumInAClassesAttribute", Cxx, kHeader + R"(struct __attribute__((aligned(sizeof(enum x { X })))) S {};
)",
         1, "inside an expression"},
        // No compiler takes it, but nothing in a head goes unseen.
        {"CxxEnumInATemplateArgumentOfAnUnderlyingType", Cxx, kHeader + R"(enum E : X<
enum F { A }> { B };
)",
         2, "inside an expression"},
        {"CxxEnumInAParameterList", Cxx, kHeader + R"(void f(enum e { P } x);
)",
         1, "a parameter list"},
        {"AfterALineDirective", C, R"(# 1 "x.c"
# 1 "/src/colour.h" 1
# 120 "grammar.y"
enum 3 { A };
)",
         120, "a number after the keyword"},
        {"CxxBracesOfNoKnownBody", Cxx, kHeader + R"(namespace n { int a; }
{ enum { Q }; }
)",
         2, "braces that open no body"},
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
