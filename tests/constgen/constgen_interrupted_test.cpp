// CONSTGEN with its reads, writes and truncation interrupted (EINTR), once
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

struct InterruptedCase {
    const char* name;
    // Applied together in a single run; each string names a call and which of its occurrences to
    // interrupt.
    std::vector<std::string> injections;
};
PRINT_CASE_NAME(InterruptedCase)

class ConstgenInterrupted : public testing::TestWithParam<InterruptedCase> {};

// The program runs twice on the same input in separate folders, first undisturbed and then with
// the interruptions. The first result is the reference, so no expected text is spelled out here.
TEST_P(ConstgenInterrupted, EndsAsAnUninterruptedRun) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const std::string program = testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM);
    // Enough members for several blocks of input and of output.
    std::string input = "typedef enum {\r\n";
    // The input comes to 368,915 bytes and the full result to 617,780.
    for (int i = 0; i < 20000; ++i) {
        input += "    MEMBER_" + std::to_string(i) + ",\r\n";
    }
    input += "} Many;\r\n";
    TempDir plain;
    writeFile(plain / "import.o", input);
    // Stops the test if the reference run fails, since the comparison below would then mean
    // nothing.
    ASSERT_EQ(testsupport::runProgram(program, {}, plain.path()).exitStatus, 0);

    TempDir dir;
    writeFile(dir / "import.o", input);
    // 1,048,576 old bytes against 617,780 new ones: if the truncation were lost after an
    // interruption, old bytes would remain behind the result and the comparison would fail.
    writeFile(dir / "import.i", std::string(1 << 20, 'o'));  // longer than the result
    RunResult run = testsupport::runInterrupted(program, {}, dir.path(), GetParam().injections,
                                                {dir / "import.o", dir / "import.i"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // An interruption must also pass without a message, not just without a failing status.
    EXPECT_EQ(run.standardError, "");
    EXPECT_BYTES_EQ(readFile(plain / "import.i"), readFile(dir / "import.i"));
}

// One interruption shows that a call is tried again; several in a row, as in "write:when=2..5",
// show that the repeated call may be interrupted too.
INSTANTIATE_TEST_SUITE_P(Calls, ConstgenInterrupted,
                         testing::ValuesIn(std::vector<InterruptedCase>{
                             {"FirstRead", {"read:when=1"}},
                             {"ReadsInARow", {"read:when=1..4"}},
                             {"LaterReads", {"read:when=2..6+2"}},
                             {"FirstWrite", {"write:when=1"}},
                             {"WritesInARow", {"write:when=2..5"}},
                             {"Truncation", {"ftruncate:when=1"}},
                             {"TruncationsInARow", {"ftruncate:when=1..3"}},
                             {"EveryKindInOneRun", {"read:when=2", "write:when=1..2", "ftruncate:when=1"}},
                         }),
                         testsupport::CaseName());

}  // namespace
