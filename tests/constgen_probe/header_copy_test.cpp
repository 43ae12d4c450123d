// The header's text for the compiler: what constgen reads, under the header's
// own name, and whether the compiler may read the header itself instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "header_copy.h"
#include "named_cases.h"

namespace {

using namespace std::string_literals;

struct CopyCase {
    const char* name;
    std::string bytes;
    std::string headerName;
    std::string text;  // behind the #line
    bool headerAsItIs;
};
PRINT_CASE_NAME(CopyCase)

class HeaderCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(HeaderCopy, IsTheTextConstgenReads) {
    const CopyCase& row = GetParam();
    constgen_probe::HeaderCopy copy = constgen_probe::copyForCompiler(row.bytes, row.headerName);
    std::string line = copy.text.substr(0, copy.text.find('\n') + 1);
    EXPECT_EQ(copy.text.substr(line.size()), row.text);
    EXPECT_EQ(copy.headerAsItIs, row.headerAsItIs);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderCopy,
                         testing::ValuesIn(std::vector<CopyCase>{
                             {"CrLfIsReadTheSame", "enum {\r\n A\r\n};\r\n", "/src/a.h", "enum {\n A\n};\n", true},
                             // Behind the #line a byte order mark would be a stray token.
                             {"AByteOrderMarkIsDropped",
                              "\xEF\xBB\xBF"
                              "enum { A };\n",
                              "/src/a.h", "enum { A };\n", true},
                             {"OnlyAtTheStart", "a\xEF\xBB\xBF\n", "/src/a.h", "a\xEF\xBB\xBF\n", true},
                             {"CtrlZEndsTheText", "enum { A };\r\n\x1a}} not C (", "/src/a.h", "enum { A };\n", false},
                             // The compiler would take the lone carriage return for a line end.
                             {"ALoneCarriageReturnJoinsTheLine", "int\rx;\n", "/src/a.h", "intx;\n", false},
                             {"ZeroBytesStay", "a\0b\n"s, "/src/a.h", "a\0b\n"s, true},
                             {"ANameAnIncludeCannotHold", "x\n", "/src/\"a\".h", "x\n", false},
                             {"Empty", "", "/src/a.h", "", true},
                         }),
                         testsupport::CaseName());

TEST(HeaderCopy, NamesTheHeaderInItsLineDirective) {
    EXPECT_EQ(constgen_probe::copyForCompiler("x\n", "/src/\"a\\b\".h").text, "#line 1 \"/src/\\\"a\\\\b\\\".h\"\nx\n");
}

}  // namespace
