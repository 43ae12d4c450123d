// What DASHFIX promises a reader of its output, or a crash: every line is in
// the file as soon as it is complete, and nothing but whole lines (with the
// rare exception below) is ever left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bytes.h"
#include "killed_runs.h"
#include "process.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;

const std::string& dashfixProgram() {
    static const std::string program = testsupport::programUnderTest("DASHFIX_PROGRAM", DASHFIX_PROGRAM);
    return program;
}

// Windows programs run here under wine, which opens no FIFO as a file and
// outlives a SIGKILL of the process we started.
constexpr const char* kWineCannot = "wine can't run this test";

// Opens the write end of a FIFO, waiting up to `patience` for the reader.
int openFeed(const std::string& fifo, std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (feed >= 0 || std::chrono::steady_clock::now() > deadline) {
            return feed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// What `path` holds once it holds `expected`, or after two seconds.
std::string waitForContent(const std::string& path, const std::string& expected) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::string content;
    do {
        content = fileExists(path) ? readFile(path) : "";
        if (content == expected) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return content;
}

// A writer that buffers its output fails this: the lines fed so far must be
// in the file, CR LF included, before the next one is fed.
TEST(DashfixDurability, EveryLineIsInTheFileAsSoonAsItIsComplete) {
    if (testsupport::isWindowsProgram(dashfixProgram())) {
        GTEST_SKIP() << kWineCannot;
    }
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "feed").c_str(), 0600), 0);
    testsupport::StartedProgram run(dashfixProgram(), {"feed", "out"}, dir.path());
    int feed = openFeed(dir / "feed", std::chrono::seconds(20));
    ASSERT_GE(feed, 0) << "dashfix did not open its input";
    ASSERT_EQ(::fcntl(feed, F_SETFL, 0), 0);  // blocking writes from here on

    std::string expected;
    for (int line = 0; line < 5; ++line) {
        std::string text = "-define LINE" + std::to_string(line) + " " + std::to_string(line) + "\n";
        ASSERT_EQ(::write(feed, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        expected += "#define LINE" + std::to_string(line) + " " + std::to_string(line) + "\r\n";
        EXPECT_BYTES_EQ(expected, waitForContent(dir / "out", expected)) << "after line " << line;
    }
    ::close(feed);
    EXPECT_EQ(run.wait(), 0);
    EXPECT_BYTES_EQ(expected + "\r\n", readFile(dir / "out"));
}

// Killed at any moment, a run leaves a prefix of the full result, which
// ends at a line end unless the kill came during the one write of a line
// that crossed a page boundary: those are counted, not failed.
TEST(DashfixDurability, AKilledRunLeavesWholeLines) {
    if (testsupport::isWindowsProgram(dashfixProgram())) {
        GTEST_SKIP() << kWineCannot;
    }
    TempDir dir;
    std::string input;
    for (int line = 0; line < 80000; ++line) {
        input += "-define NAME_" + std::to_string(line) + " " + std::to_string(line) + "\n";
    }
    testsupport::writeFile(dir / "in", input);
    testsupport::KilledRuns runs =
        testsupport::runAndKill(dashfixProgram(), {"in", "out"}, dir.path(), dir / "out", 40, 20261223);

    int empty = 0, wholeLines = 0, partLine = 0, complete = 0;
    for (const std::string& output : runs.outputs) {
        ASSERT_EQ(runs.complete.compare(0, output.size(), output), 0) << "not a prefix of the full result";
        if (output.empty()) {
            ++empty;
        } else if (output.size() == runs.complete.size()) {
            ++complete;
        } else if (output.compare(output.size() - std::min<std::size_t>(2, output.size()), 2, "\r\n") == 0) {
            ++wholeLines;
        } else {
            ++partLine;
        }
    }
    std::cout << "killed runs: " << empty << " empty, " << wholeLines << " ending at a line end, " << partLine
              << " inside a line, " << complete << " complete\n";
    EXPECT_GT(wholeLines + partLine, 0) << "no kill came while the output was being written";
    EXPECT_LE(partLine, 4) << "lines are not written whole";
}

}  // namespace
