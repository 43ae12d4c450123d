// The constants' file: what is a constant, a comment, a blank line, and what
// fails at its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constant_list.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

struct ListCase {
    const char* name;
    std::string text;
    std::vector<std::string> expected;  // "LINE NAME=EXPRESSION" or "LINE: PROBLEM"
};
PRINT_CASE_NAME(ListCase)

class ConstantList : public testing::TestWithParam<ListCase> {};

TEST_P(ConstantList, TakesEachLineWhole) {
    // Through blocks of one byte too: a line cut anywhere is one line.
    for (std::size_t block : {std::size_t{1}, std::size_t{4096}}) {
        testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(GetParam().text, block);
        constgen_probe::ConstantList list = constgen_probe::readConstants(source);
        std::vector<std::string> found;
        for (const constgen_probe::NamedConstant& constant : list.constants) {
            found.push_back(std::to_string(constant.line) + " " + constant.name + "=" + constant.expression);
        }
        for (const constgen_probe::ConstantProblem& problem : list.problems) {
            found.push_back(std::to_string(problem.line) + ": " + problem.text);
        }
        EXPECT_EQ(found, GetParam().expected) << "blocks of " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantList,
    testing::ValuesIn(std::vector<ListCase>{
        // Lower case, and every letter: the first letter's test is no other's.
        {"NamesOfAnyLetters", "page_size PAGE\nzA_9 1\n", {"1 page_size=PAGE", "2 zA_9=1"}},
        {"CommentsAndBlankLinesSkipped", "# layout\r\n\r\n  \t\r\n   # indented comment\r\nA 1\r\n", {"5 A=1"}},
        // Everything after the name is the expression: commas, quotes, '#'.
        {"TheRestIsTheExpression",
         "OFF\toffsetof(struct t, a[2])\nCH  '#' + \"x\"[0]  \nT S<int, char>::value\n",
         {"1 OFF=offsetof(struct t, a[2])", "2 CH='#' + \"x\"[0]", "3 T=S<int, char>::value"}},
        {"NoIdentifier",
         "2BAD 1\nA-B 2\n",
         {"1: \"2BAD\" is no name: letters, digits and _, not a digit first",
          "2: \"A-B\" is no name: letters, digits and _, not a digit first"}},
        {"NameTwice", "A 1\nB 2\nA 3\n", {"1 A=1", "2 B=2", "3: A is given twice, at line 1 and here"}},
        {"NoExpression", "A\nB   \n", {"1: A has no expression", "2: B has no expression"}},
        // DOS text: nothing behind a Ctrl-Z, carriage returns gone.
        {"DosText",
         "A 1\r\x1a"
         "B 2\n",
         {"1 A=1"}},
    }),
    testsupport::CaseName());

}  // namespace
