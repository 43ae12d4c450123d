// Runs of a program whose system calls are interrupted (EINTR) by strace's
// fault injection: a program must retry them and end as an uninterrupted run.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace testsupport {

// Why calls can't be interrupted here (no strace, ptrace refused, or the
// program runs through a launcher), or empty when they can.
std::string whyCallsCantBeInterrupted();

// Skips the test with the reason when calls can't be interrupted, or fails
// it under CI (CI=true), which must run these tests.
#define REQUIRE_INTERRUPTIBLE_CALLS()                                     \
    do {                                                                  \
        const std::string why = testsupport::whyCallsCantBeInterrupted(); \
        if (!why.empty()) {                                               \
            if (testsupport::underContinuousIntegration()) {              \
                FAIL() << why;                                            \
            }                                                             \
            GTEST_SKIP() << why;                                          \
        }                                                                 \
    } while (false)

// Runs `program` in `directory` under strace, each injection ("CALL:when=N"
// or "CALL:when=FIRST..LAST") making that call fail with EINTR, counted only
// over the calls on `paths` (absolute; every call when empty).
RunResult runInterrupted(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory, const std::vector<std::string>& injections,
                         const std::vector<std::string>& paths);

// Runs `program` as runInterrupted() does, each injection a whole strace
// fault ("close:error=EIO:when=1"), counted over the calls on `paths`.
RunResult runWithFaults(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& directory, const std::vector<std::string>& faults,
                        const std::vector<std::string>& paths);

}  // namespace testsupport
