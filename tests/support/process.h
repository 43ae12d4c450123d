// Running a built program as a user would, and the files around it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `arguments` in `directory`, standard input closed; as
// the user and group `userId` when it is not negative (the tests run as root,
// for whom every file is readable).
RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& directory, int userId = -1);

// The program under test: the environment variable `variable` when set (for
// example a Windows build), else `built`, the one this build made.
std::string programUnderTest(const char* variable, const std::string& built);

// Runs the program under test through the launcher that the environment
// variable DOSDEFINE_TEST_LAUNCHER names, if any: a command with arguments
// separated by blanks, such as "wine" or "qemu-aarch64 -L /usr/aarch64-linux-gnu".
RunResult runProgramUnderTest(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory, int userId = -1);

// The program under test started through the launcher and left running, its
// standard streams on /dev/null; killed and reaped at destruction if it still
// runs.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    void kill(int signal);
    // The exit status, or -1 when a signal ended it.
    int wait();

private:
    int pid_ = -1;
};

// Whether CI=true: the tests run where every tool they use is installed.
bool underContinuousIntegration();

// Whether `program` is found as a command: on the PATH, or a path to one.
bool onPath(const std::string& program);

// Skips the test when `program` is not found, with a line that says so; under
// CI, which installs every tool the tests use, fails it instead.
#define REQUIRE_ON_PATH(program)                                     \
    do {                                                             \
        const std::string& required = (program);                     \
        if (!testsupport::onPath(required)) {                        \
            if (testsupport::underContinuousIntegration()) {         \
                FAIL() << required << " is missing; CI installs it"; \
            }                                                        \
            GTEST_SKIP() << "no " << required << " here";            \
        }                                                            \
    } while (false)

// True when `program` was built for Windows (a PE file), where a few of the
// system's answers differ.
bool isWindowsProgram(const std::string& program);

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

}  // namespace testsupport
