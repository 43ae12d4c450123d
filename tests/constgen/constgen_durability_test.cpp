// CONSTGEN buffers its output, so a crash may cut it anywhere; but what it
// leaves is always the start of the full result, never bytes out of order.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "killed_runs.h"
#include "process.h"

namespace {

TEST(ConstgenDurability, AKilledRunLeavesAPrefixOfTheResult) {
    const std::string program = testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM);
    if (testsupport::isWindowsProgram(program)) {
        GTEST_SKIP() << "wine outlives a SIGKILL of the process we started";
    }
    testsupport::TempDir dir;
    std::string input;
    for (int block = 0; block < 20000; ++block) {
        input += "int skipped_" + std::to_string(block) + ";\ntypedef enum {\n";
        for (int member = 0; member < 20; ++member) {
            input += "    MEMBER_" + std::to_string(block) + "_" + std::to_string(member) + ",\n";
        }
        input += "} Type" + std::to_string(block) + ";\n";
    }
    testsupport::writeFile(dir / "import.o", input);
    testsupport::KilledRuns runs = testsupport::runAndKill(program, {}, dir.path(), dir / "import.i", 40, 1223);

    int partial = 0;
    for (const std::string& output : runs.outputs) {
        ASSERT_EQ(runs.complete.compare(0, output.size(), output), 0) << "not a prefix of the full result";
        partial += !output.empty() && output.size() < runs.complete.size() ? 1 : 0;
    }
    std::cout << "killed runs: " << partial << " of " << runs.outputs.size() << " left part of the result\n";
    EXPECT_GT(partial, 0) << "no kill came while the output was being written";
}

}  // namespace
