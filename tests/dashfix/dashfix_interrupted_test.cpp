// DASHFIX with its reads, writes and truncation interrupted (EINTR), once
// and several times in a run: the output and status of an uninterrupted run.
#include <gtest/gtest.h>

#include <string>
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

// Runs the same input through the program twice, in two temporary directories: once undisturbed,
// once with the row's calls interrupted. The undisturbed run supplies the expected bytes, so no
// converted text is spelled out for these rows. A row fails if the interrupted run exits non-zero,
// prints a diagnostic or leaves different output. The usage line, which needs no files, is checked
// against fixed text instead.
struct InterruptedCase {
    const char* name;
    std::vector<std::string> injections;
};
PRINT_CASE_NAME(InterruptedCase)

class DashfixInterrupted : public testing::TestWithParam<InterruptedCase> {};

TEST_P(DashfixInterrupted, EndsAsAnUninterruptedRun) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const std::string program = testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM);
    // Several reads (blocks of 64 KiB) and a few dozen writes (a line each).
    std::string input;
    // Each line is 10017 or 10018 bytes, 240422 in all: three full 64 KiB blocks and part of a
    // fourth.
    for (int i = 0; i < 24; ++i) {
        input += "-define LINE_" + std::to_string(i) + " " + std::string(10000, 'x') + "\r\n";
    }
    TempDir plain;
    writeFile(plain / "in.h", input);
    RunResult expected = testsupport::runProgram(program, {"in.h", "out.h"}, plain.path());
    ASSERT_EQ(expected.exitStatus, 0);

    TempDir dir;
    writeFile(dir / "in.h", input);
    // The result fills about 240 KB of this 1 MiB, so a truncation given up after an interruption
    // would leave a tail of 'o' bytes and fail the comparison.
    writeFile(dir / "out.h", std::string(1 << 20, 'o'));  // longer than the result
    RunResult run = testsupport::runInterrupted(program, {"in.h", "out.h"}, dir.path(), GetParam().injections,
                                                {dir / "in.h", dir / "out.h"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_BYTES_EQ(readFile(plain / "out.h"), readFile(dir / "out.h"));
}

INSTANTIATE_TEST_SUITE_P(Calls, DashfixInterrupted,
                         testing::ValuesIn(std::vector<InterruptedCase>{
                             {"FirstRead", {"read:when=1"}},
                             {"ReadsInARow", {"read:when=1..4"}},
                             {"LaterReads", {"read:when=2..6+2"}},
                             {"FirstWrite", {"write:when=1"}},
                             {"WritesInARow", {"write:when=3..6"}},
                             {"Truncation", {"ftruncate:when=1"}},
                             {"TruncationsInARow", {"ftruncate:when=1..3"}},
                             {"EveryKindInOneRun", {"read:when=2", "write:when=1..2", "ftruncate:when=1"}},
                         }),
                         testsupport::CaseName());

TEST(DashfixInterrupted, UsageLineWrittenWhole) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const std::string program = testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM);
    TempDir dir;
    // With no arguments the program has only its usage line to write, and two interruptions in a
    // row must neither lose nor repeat any of it.
    RunResult run = testsupport::runInterrupted(program, {}, dir.path(), {"write:when=1..2"}, {});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_BYTES_EQ("Usage: DASHFIX in-file out-file\r\n", run.standardOutput);
}

}  // namespace
