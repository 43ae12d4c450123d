// A failure that only the final close of the output reports (a full disk on
// a network file system, say) is a failure: each program names the output
// and exits 1, as it does for failed reads and writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interrupted_calls.h"
#include "named_cases.h"
#include "process.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

struct ProgramCase {
    const char* name;
    std::string program;
    std::vector<std::string> arguments;
    std::string input;   // the file it reads
    std::string output;  // the file it writes
    std::string diagnostic;
};
PRINT_CASE_NAME(ProgramCase)

class FailedClose : public testing::TestWithParam<ProgramCase> {};

TEST_P(FailedClose, IsReportedWithTheOutputsName) {
    REQUIRE_INTERRUPTIBLE_CALLS();
    const ProgramCase& row = GetParam();
    TempDir dir;
    writeFile(dir / row.input, "-define A\r\ntypedef enum {\r\n    A\r\n}\r\n");
    RunResult run = testsupport::runWithFaults(row.program, row.arguments, dir.path(), {"close:error=EIO:when=1"},
                                               {dir / row.output});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError, row.diagnostic);
}

INSTANTIATE_TEST_SUITE_P(Programs, FailedClose,
                         testing::ValuesIn(std::vector<ProgramCase>{
                             {"Dashfix",
                              testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM),
                              {"in.h", "out.h"},
                              "in.h",
                              "out.h",
                              "dashfix: out.h: Input/output error\r\n"},
                             {"Constgen",
                              testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM),
                              {},
                              "import.o",
                              "import.i",
                              "constgen: import.i: Input/output error\r\n"},
                         }),
                         testsupport::CaseName());

}  // namespace
