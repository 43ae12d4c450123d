/*
 * Runs programs as child processes for tests and handles the files around them. The
 * run-to-completion path forks, points the child's standard streams at /dev/null and two pipes,
 * collects both outputs and then reaps the child, while StartedProgram forks and returns at once,
 * keeping the process id for a later signal or wait. Both paths to the program under test build
 * their command line in launchedCommand, so an optional launcher applies to either. Failures to
 * set up a pipe, a fork, a folder or a file are thrown as std::runtime_error.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

bool underContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

bool onPath(const std::string& program) {
    // The name travels as the shell's $1, with "sh" filling $0, so blanks or quotes in it are not
    // parsed as script.
    return runProgram("sh", {"-c", "command -v \"$1\"", "sh", program}, ".").exitStatus == 0;
}

namespace {

std::string drain(int descriptor) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(descriptor);
    return bytes;
}

}  // namespace

RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& directory, int userId) {
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // These pointers borrow from `program` and `arguments`, which outlive the fork; execvp needs
    // the null at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        // The group changes first, because after setuid the process may no longer have the right
        // to change it. Exit status 126 marks a failure here, 127 a failed chdir or exec.
        if (userId >= 0 && (::setgid(static_cast<gid_t>(userId)) != 0 || ::setuid(static_cast<uid_t>(userId)) != 0)) {
            ::_exit(126);
        }
        if (::chdir(directory.c_str()) == 0) {
            ::execvp(program.c_str(), argv.data());
        }
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    RunResult result;
    // Both pipes are drained at once: a child blocked on a full error pipe would never close its
    // output, and reading them in turn would hang. Each drain ends only because the parent closed
    // its own write ends above.
    std::thread errorReader([&] { result.standardError = drain(errPipe[0]); });
    result.standardOutput = drain(outPipe[0]);
    errorReader.join();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string programUnderTest(const char* variable, const std::string& built) {
    const char* chosen = std::getenv(variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : built;
}

namespace {

// The launcher's words, then the program and its arguments.
std::vector<std::string> launchedCommand(const std::string& program, const std::vector<std::string>& arguments) {
    const char* launcher = std::getenv("DOSDEFINE_TEST_LAUNCHER");
    // Splits at whitespace with no quoting: "wine" with program p and argument a gives {wine, p,
    // a}. Unset or blank leaves the program itself first, so the command is never empty.
    std::istringstream words(launcher != nullptr ? launcher : "");
    std::vector<std::string> command{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

RunResult runProgramUnderTest(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory, int userId) {
    std::vector<std::string> command = launchedCommand(program, arguments);
    std::string first = command.front();
    command.erase(command.begin());
    return runProgram(first, command, directory, userId);
}

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& directory) {
    std::vector<std::string> command = launchedCommand(program, arguments);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        if (::chdir(directory.c_str()) == 0) {
            ::execvp(argv[0], argv.data());
        }
        ::_exit(127);
    }
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) {
        // The kill comes first, since waiting on a program still running could block forever.
        kill(SIGKILL);
        wait();
    }
}

void StartedProgram::kill(int signal) {
    // After wait() the id is -1, which ::kill would take as every process the caller may signal.
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

int StartedProgram::wait() {
    int status = 0;
    while (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isWindowsProgram(const std::string& program) {
    std::ifstream in(program, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, sizeof magic) && magic[0] == 'M' && magic[1] == 'Z';
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dostext-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error to light, which the stream's destructor would
    // swallow.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool fileExists(const std::string& path) {
    std::error_code ignored;
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace testsupport
