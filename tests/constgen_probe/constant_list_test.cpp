// The constants' file: what is a constant, a comment, a blank line, and what
// fails at its line, with the column where an expression begins.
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
    // "LINE:COLUMN NAME=EXPRESSION" ("!" after it when it names offsetof), or
    // "LINE[:COLUMN]: PROBLEM"
    std::vector<std::string> expected;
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
            found.push_back(std::to_string(constant.line) + ":" + std::to_string(constant.column) + " " +
                            constant.name + "=" + constant.expression + (constant.namesOffsetof ? "!" : ""));
        }
        for (const constgen_probe::ConstantProblem& problem : list.problems) {
            found.push_back(std::to_string(problem.line) +
                            (problem.column > 0 ? ":" + std::to_string(problem.column) : "") + ": " + problem.text);
        }
        EXPECT_EQ(found, GetParam().expected) << "blocks of " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantList,
    testing::ValuesIn(std::vector<ListCase>{
        // Lower case, and every letter: the first letter's test is no other's.
        {"NamesOfAnyLetters", "page_size PAGE\nzA_9 1\n", {"1:11 page_size=PAGE", "2:6 zA_9=1"}},
        {"CommentsAndBlankLinesSkipped", "# layout\r\n\r\n  \t\r\n   # indented comment\r\nA 1\r\n", {"5:3 A=1"}},
        // Everything after the name is the expression: commas, quotes, '#'.
        {"TheRestIsTheExpression",
         "OFF\toffsetof(struct t, a[2])\nCH  '#' + \"x\"[0]  \nT S<int, char>::value\n",
         {"1:5 OFF=offsetof(struct t, a[2])!", "2:5 CH='#' + \"x\"[0]", "3:3 T=S<int, char>::value"}},
        // C's comments are blanks, on a line or across lines, and columns
        // stay where they were.
        {"LineComments", "A 1 // one\nB (2) //\n// a line of its own\n  C 3//x\n", {"1:3 A=1", "2:3 B=(2)", "4:5 C=3"}},
        {"BlockComments",
         "/* head */ A 1\nB /* in */ 2 /* start\n   still */\nC 3 /* x */ + 1\n/*\n# D 4\n*/ E 5\n",
         {"1:14 A=1", "2:12 B=2", "4:3 C=3         + 1", "7:6 E=5"}},
        // Quotes hold no comment; a "'" in a number is C++14's separator.
        {"QuotesHoldNoComment",
         "S \"a//b\" // c\nQ '/' + '*' /* c */\nE \"\\\"//\"\nN 1'000 // c\nU u'/' // c\n",
         {"1:3 S=\"a//b\"", "2:3 Q='/' + '*'", "3:3 E=\"\\\"//\"", "4:3 N=1'000", "5:3 U=u'/'"}},
        // A "#" line is a comment whatever it holds: no "/*" opens in it.
        {"HashLinesHoldNoComment", "# see /* here\nA 1\n", {"2:3 A=1"}},
        {"ACommentThatDoesNotEnd",
         "A 1\nB 2 /* no end\nC 3\n",
         {"1:3 A=1", "2:3 B=2", "2: a comment (\"/*\") that does not end"}},
        {"BracketsThatDoNotPair",
         "A (1 + 2\nB 1 + 2)\nC [1)\nD \"(\" + 1\nE ((1))\n",
         {"4:3 D=\"(\" + 1", "5:3 E=((1))", "1:3: A: not an integer constant expression (its brackets do not pair)",
          "2:3: B: not an integer constant expression (its brackets do not pair)",
          "3:3: C: not an integer constant expression (its brackets do not pair)"}},
        {"OffsetofByItsName",
         "A my_offsetof(1)\nB \"offsetof\"\nC (offsetof)(s, m)\n",
         {"1:3 A=my_offsetof(1)", "2:3 B=\"offsetof\"", "3:3 C=(offsetof)(s, m)!"}},
        {"NoIdentifier",
         "2BAD 1\nA-B 2\n",
         {"1: \"2BAD\" is no name: letters, digits and _, not a digit first",
          "2: \"A-B\" is no name: letters, digits and _, not a digit first"}},
        {"NameTwice",
         "A 1\nB 2\nA 3\n",
         {"1:3 A=1", "2:3 B=2", "3: A is given twice, at line 1 and here: OUTPUT can hold only one"}},
        {"NoExpression",
         "A\nB   \nC // only a comment\n",
         {"1: A has no expression", "2: B has no expression", "3: C has no expression"}},
        // DOS text: nothing behind a Ctrl-Z, carriage returns gone.
        {"DosText",
         "A 1\r\x1a"
         "B 2\n",
         {"1:3 A=1"}},
    }),
    testsupport::CaseName());

}  // namespace
