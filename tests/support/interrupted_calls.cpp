/*
 * Runs programs under strace and has it make chosen system calls fail. A probe first tells whether
 * strace can do that here. runInterrupted() expands its short injections into full EINTR faults
 * and passes them to runWithFaults(), which builds the strace command line and returns what
 * runProgram() reports.
 */
#include "interrupted_calls.h"

#include <cstdlib>

namespace testsupport {

std::string whyCallsCantBeInterrupted() {
    const char* launcher = std::getenv("DOSDEFINE_TEST_LAUNCHER");
    // A variable set to an empty string counts as no launcher.
    if (launcher != nullptr && *launcher != '\0') {
        return "the program runs through a launcher, whose own calls strace would interrupt";
    }
    // The probe injects a fault instead of only tracing, so a strace that rejects injection fails
    // here too.
    RunResult probe = runProgram("strace", {"-o", "/dev/null", "-e", "inject=getpid:error=EINTR:when=1", "true"}, ".");
    if (probe.exitStatus == 127) {
        return "strace is not installed";
    }
    if (probe.exitStatus != 0) {
        return "strace can't trace here (ptrace refused?): " + probe.standardError;
    }
    return {};
}

RunResult runInterrupted(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory, const std::vector<std::string>& injections,
                         const std::vector<std::string>& paths) {
    std::vector<std::string> faults;
    faults.reserve(injections.size());
    for (const std::string& injection : injections) {
        // Puts the error in at the first colon: "read:when=1" becomes "read:error=EINTR:when=1".
        // An injection must have a colon, or the second substr() throws std::out_of_range.
        faults.push_back(injection.substr(0, injection.find(':')) + ":error=EINTR" +
                         injection.substr(injection.find(':')));
    }
    return runWithFaults(program, arguments, directory, faults, paths);
}

RunResult runWithFaults(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& directory, const std::vector<std::string>& faults,
                        const std::vector<std::string>& paths) {
    // LeakSanitizer can't work under ptrace: a sanitizer build checks leaks
    // in the other tests.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    std::string options = sanitizerOptions != nullptr ? std::string(sanitizerOptions) + ":" : "";
    // -E sets the variable for the traced program alone. The caller's options are kept, and
    // detect_leaks=0 comes last so that it overrides an earlier setting.
    std::vector<std::string> command = {"-o", "/dev/null", "-E", "ASAN_OPTIONS=" + options + "detect_leaks=0"};
    for (const std::string& path : paths) {
        command.insert(command.end(), {"-P", path});
    }
    for (const std::string& fault : faults) {
        command.insert(command.end(), {"-e", "inject=" + fault});
    }
    // The program must follow all of strace's options; what comes after it is passed on as its own
    // arguments.
    command.push_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runProgram("strace", command, directory);
}

}  // namespace testsupport
