// CONSTGEN run as a process in a fresh folder holding "import.o".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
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

const std::string& constgenProgram() {
    static const std::string program = testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM);
    return program;
}

RunResult constgenIn(const std::string& directory, const std::vector<std::string>& arguments = {}) {
    return testsupport::runProgramUnderTest(constgenProgram(), arguments, directory);
}

RunResult constgen(const TempDir& dir, const std::vector<std::string>& arguments = {}) {
    return constgenIn(dir.path(), arguments);
}

TEST(ConstgenCli, ConvertsEveryBlockAndIgnoresArguments) {
    TempDir dir;
    writeFile(dir / "import.o",
              "/* colours */\r\ntypedef enum {\r\n    RED,\r\n    GREEN = 4,\r\n    BLUE\r\n} Colour;\r\n"
              "int unrelated, x;\r\ntypedef enum {\r\n  SMALL, /* a, b */\r\n  LARGE\r\n} Size;\r\n");
    writeFile(dir / "import.i", "stale content that must go");
    RunResult run = constgen(dir, {"ignored", "arguments"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput + run.standardError, "");
    EXPECT_BYTES_EQ(
        "#define     RED 0\r\n#define     GREEN = 4 1\r\n#define     BLUE 2\r\n"
        "#define   SMALL, /* a 0\r\n#define   LARGE 1\r\n",
        readFile(dir / "import.i"));
}

// The real header is CR LF and kilobytes long: lone carriage returns in
// openings at the ends of the scans' chunks and of the reader's blocks, and a
// Ctrl-Z, in files from one block to several.
TEST(ConstgenCli, CrLfHeadersOfRealSize) {
    const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> headers = {
        {3000, {255, 256, 700}},
        {std::size_t{240} * 1024, {256, 65535, 65536, 2 * 65536 - 1, 3 * 65536 + 5}},
    };
    for (const auto& [size, loneCarriageReturns] : headers) {
        TempDir dir;
        const std::string header = testsupport::crlfHeader(size, loneCarriageReturns);
        writeFile(dir / "import.o", header);
        RunResult run = constgen(dir);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        const std::string expected = testsupport::modelConvertEnums(header);
        EXPECT_EQ(expected.find("BEHIND"), std::string::npos) << "the header is not what this test needs";
        EXPECT_NE(expected.find("AT_" + std::to_string(loneCarriageReturns.back())), std::string::npos)
            << "the header is not what this test needs";
        EXPECT_BYTES_EQ(expected, readFile(dir / "import.i")) << size << " bytes";
    }
}

// An old import.i of every size that matters (the truncation's shortcut for
// an empty file, the writer's buffer) replaced by an empty, a short and a
// long result: nothing of the old bytes may stay.
TEST(ConstgenCli, ReplacesOldOutputsOfEverySmallSize) {
    std::string many = "typedef enum {\n";
    for (int i = 0; i < 5000; ++i) {
        many += "MEMBER_" + std::to_string(i) + ",\n";
    }
    const std::vector<std::string> inputs = {"int no_blocks;\n", "typedef enum {\nA\n}\n", many};
    const std::size_t block = dostext::kBlockSize;
    for (std::size_t oldSize : {std::size_t{0}, std::size_t{1}, std::size_t{2}, block - 1, block, block + 1}) {
        for (const std::string& input : inputs) {
            TempDir dir;
            writeFile(dir / "import.o", input);
            writeFile(dir / "import.i", std::string(oldSize, 'o'));
            ASSERT_EQ(constgen(dir).exitStatus, 0);
            EXPECT_BYTES_EQ(testsupport::modelConvertEnums(input), readFile(dir / "import.i"))
                << "an old output of " << oldSize << " bytes";
        }
    }
}

// An output that is empty already is left alone, time and all, when the
// input has no block: a build that compares times sees nothing new.
TEST(ConstgenCli, AnEmptyOutputOfNoBlocksKeepsItsTime) {
    TempDir dir;
    writeFile(dir / "import.o", "int no_blocks;\n");
    writeFile(dir / "import.i", "");
    const struct timespec old[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "import.i").c_str(), old, 0), 0);
    ASSERT_EQ(constgen(dir).exitStatus, 0);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "import.i").c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(status.st_mtim.tv_sec, 978307200);
}

// Its files are relative to the current folder, whatever that is called.
TEST(ConstgenCli, RunsInAFolderNamedInAnyScript) {
    TempDir dir;
    const std::string folder = dir / "папка-フォルダ-\xF0\x9F\x93\x81";
    std::filesystem::create_directory(folder);
    writeFile(folder + "/import.o", "typedef enum {\nA,\nB\n}\n");
    RunResult run = constgenIn(folder);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_BYTES_EQ("#define A 0\r\n#define B 1\r\n", readFile(folder + "/import.i"));
}

struct FaultCase {
    const char* name;
    void (*prepare)(const TempDir& dir);
    const char* fileName;
    const char* reason;         // the system's words on POSIX
    const char* windowsReason;  // and on Windows (the build run under wine)
};

const FaultCase kFaults[] = {
    {"MissingInput", [](const TempDir&) {}, "import.o", "No such file or directory", "No such file or directory"},
    {"InputIsADirectory", [](const TempDir& dir) { std::filesystem::create_directory(dir / "import.o"); }, "import.o",
     "Is a directory", "Permission denied"},
    {"OutputCannotBeCreated",
     [](const TempDir& dir) {
         writeFile(dir / "import.o", "typedef enum {\nA\n}\n");
         std::filesystem::create_directory(dir / "import.i");
     },
     "import.i", "Is a directory", "Permission denied"},
    // The failure shows only when the buffered output is flushed at the end.
    {"FullDiskAtTheFinalFlush",
     [](const TempDir& dir) {
         writeFile(dir / "import.o", "typedef enum {\nA\n}\n");
         ASSERT_EQ(::symlink("/dev/full", (dir / "import.i").c_str()), 0);
     },
     "import.i", "No space left on device", "No space left on device"},
};

TEST(ConstgenCli, FailuresNameTheFileAndExitWithStatus1) {
    for (const FaultCase& fault : kFaults) {
        TempDir dir;
        fault.prepare(dir);
        RunResult run = constgen(dir);
        EXPECT_EQ(run.exitStatus, 1) << fault.name;
        std::string reason = testsupport::isWindowsProgram(constgenProgram()) ? fault.windowsReason : fault.reason;
        EXPECT_BYTES_EQ("constgen: " + std::string(fault.fileName) + ": " + reason + "\r\n", run.standardError)
            << fault.name;
    }
}

// The output is opened before anything is read, as the tool always has done:
// it is created or emptied even when the input can't be opened.
TEST(ConstgenCli, MissingInputStillCreatesTheOutputFirst) {
    TempDir dir;
    writeFile(dir / "import.i", "old");
    EXPECT_EQ(constgen(dir).exitStatus, 1);
    EXPECT_EQ(readFile(dir / "import.i"), "");
}

// "import.i" a link to a missing "import.o": opening the output creates
// import.o through the link. The check once looked import.o up only then and
// called the two the same file; the input was missing, and says so.
TEST(ConstgenCli, DanglingLinkToAMissingInputIsAMissingInput) {
    TempDir dir;
    ASSERT_EQ(::symlink("import.o", (dir / "import.i").c_str()), 0);
    RunResult run = constgen(dir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_BYTES_EQ("constgen: import.o: No such file or directory\r\n", run.standardError);
    EXPECT_TRUE(fileExists(dir / "import.o")) << "created through the link, as the order of opening has it";
}

// An "import.i" that links to "import.o" would have emptied the input.
TEST(ConstgenCli, RefusesAnOutputThatIsTheInput) {
    TempDir dir;
    const std::string content = "typedef enum {\nA\n}\n";
    writeFile(dir / "import.o", content);
    ASSERT_EQ(::symlink("import.o", (dir / "import.i").c_str()), 0);
    RunResult run = constgen(dir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_BYTES_EQ("constgen: import.o and import.i are the same file\r\n", run.standardError);
    EXPECT_EQ(readFile(dir / "import.o"), content);
}

}  // namespace
