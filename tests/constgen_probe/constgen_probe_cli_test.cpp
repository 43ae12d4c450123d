// constgen-probe run as the build runs it: its steps' files, and a wrong
// command line refused with the usage line and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "named_cases.h"
#include "process.h"

namespace {

using testsupport::readFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

const std::string& probeProgram() {
    static const std::string program = testsupport::programUnderTest("CONSTGEN_PROBE_PROGRAM", CONSTGEN_PROBE_PROGRAM);
    return program;
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};
PRINT_CASE_NAME(UsageCase)

class ConstgenProbeUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(ConstgenProbeUsage, RefusedWithTheUsageLineAndNothingWritten) {
    TempDir dir;
    writeFile(dir / "in.h", "enum { A };\n");
    std::filesystem::create_directory(dir / "work");
    std::filesystem::create_directory(dir / "work/text");
    RunResult run = testsupport::runProgramUnderTest(probeProgram(), GetParam().arguments, dir.path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError.rfind("constgen-probe: usage: constgen-probe prepare c|c++ INPUT WORK", 0), 0u)
        << run.standardError;
    EXPECT_EQ(run.standardError.substr(run.standardError.size() - 2), "\r\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"in.h", "work", "work/text"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstgenProbeUsage,
                         testing::ValuesIn(std::vector<UsageCase>{
                             {"NoArguments", {}},
                             {"UnknownStep", {"probe", "c", "in.h", "work"}},
                             {"WrongLanguageWord", {"prepare", "cxx", "in.h", "work"}},
                             {"TooFewArguments", {"prepare", "c", "in.h"}},
                             {"TooManyArguments", {"prepare", "c", "in.h", "work", "more"}},
                             {"ArgumentsOfAnotherStep", {"define", "c", "in.h", "work"}},
                         }),
                         testsupport::CaseName());

TEST(ConstgenProbeCli, PreparesTheTextConstgenAndTheCompilerRead) {
    TempDir dir;
    const std::string header = "enum {\r\n    A\r\n};\r\n\x1a junk";
    writeFile(dir / "in.h", header);
    std::filesystem::create_directories(dir / "work/text");
    const std::string input = dir / "in.h";
    RunResult run = testsupport::runProgramUnderTest(probeProgram(), {"prepare", "c", input, dir / "work"}, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readFile(dir / "work/import.o"), header);
    EXPECT_EQ(readFile(dir / "work/text/input.h"), "#line 1 \"" + input + "\"\nenum {\n    A\n};\n");
    EXPECT_EQ(readFile(dir / "work/header.c"), "#include \"text/input.h\"\n");
}

// Behind a Ctrl-Z the reader stops: the snapshot must still be the whole
// header, blocks past the Ctrl-Z included, for the check's comparison.
TEST(ConstgenProbeCli, TheSnapshotHoldsWhatFollowsACtrlZ) {
    TempDir dir;
    const std::string header = "enum { A };\r\n\x1a" + std::string(300000, 'j');
    writeFile(dir / "in.h", header);
    std::filesystem::create_directories(dir / "work/text");
    RunResult run =
        testsupport::runProgramUnderTest(probeProgram(), {"prepare", "c", dir / "in.h", dir / "work"}, dir.path());
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readFile(dir / "work/import.o"), header);
}

TEST(ConstgenProbeCli, ANameThatCantBeReadIsNamed) {
    TempDir dir;
    std::filesystem::create_directories(dir / "work/text");
    RunResult run =
        testsupport::runProgramUnderTest(probeProgram(), {"prepare", "c", "missing.h", dir / "work"}, dir.path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError, "constgen-probe: missing.h: No such file or directory\r\n");
}

}  // namespace
