// What both programs do alike through the host's calls, each run with every
// row: reads, writes and truncations interrupted (EINTR), once and several
// times in a run, give the output and status of an uninterrupted run (the
// retry lives in one place, system_file.cpp); a failure that only the final
// close of the output reports (a full disk on a network file system, say) is
// a failure, named as failed reads and writes are.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "bytes.h"
#include "interrupted_calls.h"
#include "named_cases.h"
#include "process.h"

namespace {

using testsupport::readFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

// One program as the suites below see it: how to start it, which file it reads, which it writes,
// and what to feed it. Tests refer to it by its index in programs().
struct Program {
    const char* name;
    const char* program;  // as its diagnostics name it
    std::string path;
    // Empty for constgen, which is started without any file names.
    std::vector<std::string> arguments;
    std::string input;   // the file it reads
    // Relative, like input: the tests join it to their own directory, and FailedClose expects it
    // unchanged in the diagnostic.
    std::string output;  // the file it writes
    std::string text;    // enough for several reads and writes
};

// 24 lines of a little over 10000 bytes, about 240 KB in all, so single lines are long as well.
std::string manyDefines() {
    std::string text;
    for (int i = 0; i < 24; ++i) {
        text += "-define LINE_" + std::to_string(i) + " " + std::string(10000, 'x') + "\r\n";
    }
    return text;
}

// The opposite shape to manyDefines(): 20000 short lines, about 370 KB, in one enumeration.
std::string manyMembers() {
    std::string text = "typedef enum {\r\n";
    for (int i = 0; i < 20000; ++i) {
        text += "    MEMBER_" + std::to_string(i) + ",\r\n";
    }
    return text + "} Many;\r\n";
}

// Built on the first call and kept until the process ends, so references into it stay valid and
// the long texts are made once. The order matters: the suites pick rows 0 and 1, and the usage
// test takes row 0 as dashfix.
const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"Dashfix",
         "dashfix",
         testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM),
         {"in.h", "out.h"},
         "in.h",
         "out.h",
         manyDefines()},
        {"Constgen",
         "constgen",
         testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM),
         {},
         "import.o",
         "import.i",
         manyMembers()},
    };
    return all;
}

// The injections of a case go into one run together, which lets EveryKindInOneRun disturb reads,
// writes and truncations at once.
struct InterruptedCase {
    const char* name;
    std::vector<std::string> injections;
};
PRINT_CASE_NAME(InterruptedCase)

class Interrupted : public testing::TestWithParam<std::tuple<std::size_t, InterruptedCase>> {};

// Runs the program twice on the same input, in two directories: undisturbed for the reference,
// then with the injections. It finds what an interruption changes, not an output that is wrong in
// both runs.
TEST_P(Interrupted, EndsAsAnUninterruptedRun) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const Program& program = programs()[std::get<0>(GetParam())];
    TempDir plain;
    writeFile(plain / program.input, program.text);
    // An assertion that ends the test, because without a good reference the comparison at the end
    // would mean nothing.
    ASSERT_EQ(testsupport::runProgram(program.path, program.arguments, plain.path()).exitStatus, 0);

    TempDir dir;
    writeFile(dir / program.input, program.text);
    // Stands for the output of an earlier run. If an interrupted truncation were given up, the
    // surplus o's would remain behind the result and the byte comparison would fail.
    writeFile(dir / program.output, std::string(1 << 20, 'o'));  // longer than the result
    RunResult run =
        testsupport::runInterrupted(program.path, program.arguments, dir.path(), std::get<1>(GetParam()).injections,
                                    {dir / program.input, dir / program.output});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // A retried call leaves no trace, so even a message beside status 0 is a failure.
    EXPECT_EQ(run.standardError, "");
    EXPECT_BYTES_EQ(readFile(plain / program.output), readFile(dir / program.output));
}

// Two programs by eight cases make sixteen tests. The indices are written out, so a program added
// to programs() runs only once its index is listed here and for FailedClose.
INSTANTIATE_TEST_SUITE_P(Calls, Interrupted,
                         testing::Combine(testing::Values(std::size_t{0}, std::size_t{1}),
                                          testing::ValuesIn(std::vector<InterruptedCase>{
                                              {"FirstRead", {"read:when=1"}},
                                              {"ReadsInARow", {"read:when=1..4"}},
                                              {"LaterReads", {"read:when=2..6+2"}},
                                              {"FirstWrite", {"write:when=1"}},
                                              {"WritesInARow", {"write:when=3..6"}},
                                              {"Truncation", {"ftruncate:when=1"}},
                                              {"TruncationsInARow", {"ftruncate:when=1..3"}},
                                              {"EveryKindInOneRun",
                                               {"read:when=2", "write:when=1..2", "ftruncate:when=1"}},
                                          })),
                         [](const testing::TestParamInfo<Interrupted::ParamType>& row) {
                             // Joins the names to one such as DashfixFirstRead; googletest accepts
                             // letters, digits and underscores here and needs each name to be
                             // unique.
                             return std::string(programs()[std::get<0>(row.param)].name) + std::get<1>(row.param).name;
                         });

// The parameter is an index into programs().
class FailedClose : public testing::TestWithParam<std::size_t> {};

// The failure comes after the writes have succeeded, so only a program that looks at the result of
// closing its output can report it.
TEST_P(FailedClose, IsReportedWithTheOutputsName) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const Program& program = programs()[GetParam()];
    TempDir dir;
    writeFile(dir / program.input, program.text);
    RunResult run = testsupport::runWithFaults(program.path, program.arguments, dir.path(), {"close:error=EIO:when=1"},
                                               {dir / program.output});
    EXPECT_EQ(run.exitStatus, 1);
    // For dashfix this is "dashfix: out.h: Input/output error" with CR LF: the file as the program
    // was given it, then the system's text for EIO.
    EXPECT_EQ(run.standardError, std::string(program.program) + ": " + program.output + ": Input/output error\r\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, FailedClose, testing::Values(std::size_t{0}, std::size_t{1}),
                         [](const testing::TestParamInfo<std::size_t>& row) { return programs()[row.param].name; });

// Starts dashfix without arguments, so it prints its usage and exits with 1; no input file is
// needed.
TEST(DashfixInterrupted, UsageLineWrittenWhole) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    TempDir dir;
    RunResult run = testsupport::runInterrupted(programs()[0].path, {}, dir.path(), {"write:when=1..2"}, {});
    EXPECT_EQ(run.exitStatus, 1);
    // Compared whole, so a part lost or written twice by a retry shows.
    EXPECT_BYTES_EQ("Usage: DASHFIX in-file out-file\r\n", run.standardOutput);
}

}  // namespace
