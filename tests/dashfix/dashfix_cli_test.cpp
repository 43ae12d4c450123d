// DASHFIX run as a process in a fresh folder, as a build script runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "bytes.h"
#include "dos_headers.h"
#include "process.h"
#include "text_limits.h"
#include "text_models.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

const std::string kUsage = "Usage: DASHFIX in-file out-file\r\n";

const std::string& dashfixProgram() {
    static const std::string program = testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM);
    return program;
}

bool forWindows() { return testsupport::isWindowsProgram(dashfixProgram()); }

RunResult dashfix(const TempDir& dir, const std::vector<std::string>& arguments) {
    return testsupport::runProgramUnderTest(dashfixProgram(), arguments, dir.path());
}

std::string sameFileMessage(const std::string& input, const std::string& output) {
    return "dashfix: " + input + " and " + output + " are the same file\r\n";
}

bool isEmptyDir(const TempDir& dir) { return std::filesystem::is_empty(dir.path()); }

TEST(DashfixCli, WrongArgumentCountPrintsUsageAndCreatesNothing) {
    const std::vector<std::vector<std::string>> calls = {{}, {"in"}, {"in", "out", "extra"}};
    for (const auto& arguments : calls) {
        TempDir dir;
        RunResult run = dashfix(dir, arguments);
        EXPECT_EQ(run.exitStatus, 1) << arguments.size() << " arguments";
        EXPECT_BYTES_EQ(kUsage, run.standardOutput);
        EXPECT_EQ(run.standardError, "");
        EXPECT_TRUE(isEmptyDir(dir)) << "a file was created";
    }
}

TEST(DashfixCli, CopiesAFileWithTheRewrite) {
    TempDir dir;
    writeFile(dir / "in.h", "-define A 1\r\n  int -define b;\r\n");
    RunResult run = dashfix(dir, {"in.h", "out.h"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput + run.standardError, "");
    EXPECT_BYTES_EQ("#define A 1\r\n  int #define b;\r\n\r\n", readFile(dir / "out.h"));
}

// CR LF headers of real size, from one block to several, with lone carriage
// returns at the blocks' ends and a Ctrl-Z.
TEST(DashfixCli, CrLfHeadersOfRealSize) {
    for (std::size_t size : {std::size_t{3000}, std::size_t{240} * 1024}) {
        TempDir dir;
        const std::string header = testsupport::crlfHeader(size, {255, 2047, 65535, 65536, 2 * 65536 - 1});
        writeFile(dir / "in.h", header);
        RunResult run = dashfix(dir, {"in.h", "out.h"});
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_BYTES_EQ(testsupport::modelRewriteDefines(header), readFile(dir / "out.h")) << size << " bytes";
    }
}

// An old output of every size that matters (the truncation's shortcut for an
// empty file, the writer's buffer) replaced by the shortest result (one
// CR LF), a short one and one longer than the buffer.
TEST(DashfixCli, ReplacesOldOutputsOfEverySmallSize) {
    const std::vector<std::string> inputs = {"", "-define A\n", std::string(100000, 'x') + "\n"};
    const std::size_t block = dostext::kBlockSize;
    for (std::size_t oldSize : {std::size_t{0}, std::size_t{1}, std::size_t{2}, block - 1, block, block + 1}) {
        for (const std::string& input : inputs) {
            TempDir dir;
            writeFile(dir / "in", input);
            writeFile(dir / "out", std::string(oldSize, 'o'));
            ASSERT_EQ(dashfix(dir, {"in", "out"}).exitStatus, 0);
            EXPECT_BYTES_EQ(testsupport::modelRewriteDefines(input), readFile(dir / "out"))
                << "an old output of " << oldSize << " bytes";
        }
    }
}

TEST(DashfixCli, MissingInputIsSilentAndLeavesAnEmptyOutput) {
    TempDir dir;
    writeFile(dir / "old", "previous content");
    for (const char* output : {"new", "old"}) {
        RunResult run = dashfix(dir, {"missing", output});
        EXPECT_EQ(run.exitStatus, 1) << output;
        EXPECT_EQ(run.standardOutput + run.standardError, "") << output;
        ASSERT_TRUE(fileExists(dir / output)) << output;
        EXPECT_EQ(readFile(dir / output), "") << output;
    }
}

struct FaultCase {
    const char* name;
    void (*prepare)(const TempDir& dir);
    std::vector<std::string> arguments;
    const char* message;         // on standard error, on POSIX
    const char* windowsMessage;  // and on Windows (the build run under wine)
};

const FaultCase kFaults[] = {
    // A file that can't be opened is silent, as the tool always was.
    {"MissingInput", [](const TempDir&) {}, {"missing", "out"}, "", ""},
    {"OutputCannotBeCreated",
     [](const TempDir& dir) { writeFile(dir / "in", "x\n"); },
     {"in", "no-such-folder/out"},
     "",
     ""},
    {"FullDisk",
     [](const TempDir& dir) { writeFile(dir / "in", "-define A\n"); },
     {"in", "/dev/full"},
     "dashfix: /dev/full: No space left on device\r\n",
     "dashfix: /dev/full: No space left on device\r\n"},
    // Windows can't open a folder as a file at all: there it is an open
    // failure, silent like every other.
    {"DirectoryAsInputIsAReadError",
     [](const TempDir& dir) { std::filesystem::create_directory(dir / "folder"); },
     {"folder", "out"},
     "dashfix: folder: Is a directory\r\n",
     ""},
};

TEST(DashfixCli, FailuresExitWithStatus1) {
    for (const FaultCase& fault : kFaults) {
        TempDir dir;
        fault.prepare(dir);
        RunResult run = dashfix(dir, fault.arguments);
        EXPECT_EQ(run.exitStatus, 1) << fault.name;
        EXPECT_EQ(run.standardOutput, "") << fault.name;
        EXPECT_BYTES_EQ(forWindows() ? fault.windowsMessage : fault.message, run.standardError) << fault.name;
    }
}

// Writing the input itself would have emptied it before a byte was read.
TEST(DashfixCli, RefusesTheSameFileUnderAnyName) {
    TempDir dir;
    const std::string content = "-define KEEP 1\n";
    writeFile(dir / "in", content);
    ASSERT_EQ(::link((dir / "in").c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(::symlink("in", (dir / "soft").c_str()), 0);
    const std::vector<std::pair<std::string, std::string>> names = {
        {"in", "in"}, {"in", "./in"}, {"in", "hard"}, {"in", "soft"}, {"soft", "in"}};
    for (const auto& [input, output] : names) {
        RunResult run = dashfix(dir, {input, output});
        EXPECT_EQ(run.exitStatus, 1) << input << " " << output;
        EXPECT_BYTES_EQ(sameFileMessage(input, output), run.standardError);
        EXPECT_EQ(readFile(dir / "in"), content) << "input damaged through " << input << " " << output;
    }
}

// The check once looked the input name up again after the output was opened,
// and so took the file that opening the output had just created for the
// input. An input that did not exist is an open failure: silent, status 1.
TEST(DashfixCli, MissingInputIsNeverTheSameFile) {
    TempDir dir;
    ASSERT_EQ(::symlink("ghost-target.h", (dir / "dangling.h").c_str()), 0);
    const std::vector<std::pair<std::string, std::string>> names = {{"ghost.h", "ghost.h"},
                                                                    {"dangling.h", "dangling.h"}};
    for (const auto& [input, output] : names) {
        RunResult run = dashfix(dir, {input, output});
        EXPECT_EQ(run.exitStatus, 1) << input;
        EXPECT_BYTES_EQ("", run.standardError);
        EXPECT_TRUE(fileExists(dir / output)) << "the output is created first, as the tool always has";
    }
}

// A file that may be written but not read can't be opened as the input; what
// its name named before the output was opened still shows it is the output.
TEST(DashfixCli, WriteOnlyFileAsBothNamesIsRefusedAndKept) {
    if (forWindows()) {
        GTEST_SKIP() << "Windows has no write-only files";
    }
    TempDir dir;
    const std::string file = dir / "wo.h";
    writeFile(file, "-define KEEP\n");
    int user = -1;
    std::string program = dashfixProgram();
    TempDir programDir;
    if (::geteuid() == 0) {
        // Root may read any file: run as an ordinary user, who owns this one,
        // and a copy of the program the user can reach (the tree may lie in
        // a folder that only root may enter).
        constexpr int kNobody = 65534;
        user = kNobody;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        program = programDir / "dashfix";
        std::filesystem::copy_file(dashfixProgram(), program);
        ASSERT_EQ(::chmod(programDir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    RunResult run = testsupport::runProgramUnderTest(program, {"wo.h", "wo.h"}, dir.path(), user);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_BYTES_EQ(sameFileMessage("wo.h", "wo.h"), run.standardError);
    // Readable again, for a test that does not run as root.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(readFile(file), "-define KEEP\n");
}

TEST(DashfixCli, NamesAreUsedAsGiven) {
    TempDir dir;
    writeFile(dir / "-in put", "-define X\n");
    RunResult run = dashfix(dir, {"-in put", "-out put"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_BYTES_EQ("#define X\r\n\r\n", readFile(dir / "-out put"));
}

// On Windows the narrow calls reach only the names of the old code page.
TEST(DashfixCli, NamesInAnyScript) {
    TempDir dir;
    const std::string input = "вход-入力-\xF0\x9F\x98\x80.h";  // Cyrillic, CJK, an emoji
    const std::string output = "выход-出力-\xF0\x9F\x8E\x89.h";
    writeFile(dir / input, "-define X\n");
    RunResult run = dashfix(dir, {input, output});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_BYTES_EQ("#define X\r\n\r\n", readFile(dir / output));

    run = dashfix(dir, {input, input});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_BYTES_EQ(sameFileMessage(input, input), run.standardError);
    EXPECT_EQ(readFile(dir / input), "-define X\n");
}

// Sizes past 32 bits: a 32-bit build once could not open such an input at
// all, and Windows read the size of a 4 GiB output as 0 and left it whole.
// The files are sparse: the test reads and writes almost nothing.
TEST(DashfixCli, FilesLargerThan4GiB) {
    TempDir dir;
    const std::string start = "-define BIG\n\x1a";
    writeFile(dir / "big.in", start);
    std::filesystem::resize_file(dir / "big.in", (std::uintmax_t{5} << 30) + 7);
    writeFile(dir / "big.out", "old");
    std::filesystem::resize_file(dir / "big.out", std::uintmax_t{4} << 30);

    RunResult run = dashfix(dir, {"big.in", "big.out"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(std::filesystem::file_size(dir / "big.out"), 15u) << "the old 4 GiB were not emptied";
    EXPECT_BYTES_EQ("#define BIG\r\n\r\n", readFile(dir / "big.out"));
}

TEST(DashfixCli, NewOutputGetsReadWritePermissionLessUmask) {
    TempDir dir;
    writeFile(dir / "in", "x");
    mode_t previous = ::umask(027);
    RunResult run = dashfix(dir, {"in", "out"});
    ::umask(previous);
    EXPECT_EQ(run.exitStatus, 0);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "out").c_str(), &status), 0);
    if (forWindows()) {
        // Windows knows no umask: read and write permission means not read-only.
        EXPECT_EQ(status.st_mode & 0600, 0600u);
    } else {
        EXPECT_EQ(status.st_mode & 0777, 0640u);
    }
}

}  // namespace
