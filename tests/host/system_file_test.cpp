// The host's files: errors kept for the diagnostic, interrupted calls and
// short transfers retried, and the same file recognised under other names.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_error.h"
#include "process.h"
#include "system_file.h"

namespace {

using testsupport::TempDir;

// Checks the host's file layer against real kernel objects: pipes, devices, a directory, and links
// in a temporary directory. The two retry tests pair the thread under test with a helper that
// sends it SIGUSR1 while it reads or writes a pipe. The handler counts arrivals here; each of
// those tests resets the count before its helper starts and requires it to be above zero at the
// end. The remaining tests use no signals and cover error text, truncation, file identity and the
// permissions of new files.
std::atomic<int> signalsCaught{0};
void countSignal(int) { signalsCaught.fetch_add(1); }

// A handler without SA_RESTART, so that blocked reads and writes really come
// back interrupted (EINTR) or short.
class InterruptingSignals {
public:
    // Must be constructed before the helper thread starts: without a handler, SIGUSR1 ends the
    // whole process. The helper is joined before the destructor puts the old action back.
    InterruptingSignals() {
        struct sigaction action {};
        action.sa_handler = countSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGUSR1, &action, &previous_);
    }
    ~InterruptingSignals() { sigaction(SIGUSR1, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

// Letters repeat every 23 bytes, which does not divide 4096 (remainder 2), so losing or repeating
// one 4096-byte block shifts all that follows by two letters and shows up in the comparison.
std::string patternOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 23);
    }
    return bytes;
}

TEST(FileSink, RetriesInterruptedAndShortWrites) {
    InterruptingSignals signals;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // 8 MiB is far more than a pipe holds, so the write cannot finish until the reader has drained
    // most of it.
    const std::string sent = patternOf(8 << 20);
    // Taken before the helper starts, because pthread_self() inside the lambda would name the
    // helper itself.
    pthread_t writerThread = pthread_self();
    signalsCaught = 0;

    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        // At 4096 bytes a read, 8 MiB takes at least 2048 rounds, so at least 512 signals are
        // sent.
        for (int round = 0;; ++round) {
            if (round % 4 == 0) {
                pthread_kill(writerThread, SIGUSR1);  // the writer is blocked on a full pipe
            }
            ssize_t count = ::read(ends[0], buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(count));
        }
    });
    host::FileSink sink(ends[1], "pipe");
    // An exception escaping here would destroy the reader thread unjoined, which terminates the
    // process.
    EXPECT_NO_THROW(sink.write(sent.data(), sent.size()));
    ::close(ends[1]);
    // The reader stops only at end of file, so the write end has to be closed before this join or
    // it would wait forever.
    reader.join();
    ::close(ends[0]);
    EXPECT_GT(signalsCaught.load(), 0) << "no signal arrived: the test proved nothing";
    EXPECT_TRUE(received == sent) << "received " << received.size() << " of " << sent.size() << " bytes";
}

TEST(FileSource, RetriesInterruptedReads) {
    InterruptingSignals signals;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    pthread_t readerThread = pthread_self();
    signalsCaught = 0;
    std::thread writer([&] {
        for (int i = 0; i < 50; ++i) {
            pthread_kill(readerThread, SIGUSR1);  // the reader waits on an empty pipe
            // The pipe usually stays empty for this millisecond, so an interrupted read has to go
            // back to waiting before its byte comes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_EQ(::write(ends[1], "x", 1), 1);
        }
        ::close(ends[1]);
    });
    host::FileSource source(ends[0], "pipe");
    std::string received;
    char buffer[64];
    // A count of 0 means end of input, reached once the helper closes its end; an interruption
    // reported as 0 would cut the text short.
    while (std::size_t count = source.read(buffer, sizeof buffer)) {
        received.append(buffer, count);
    }
    writer.join();
    ::close(ends[0]);
    EXPECT_GT(signalsCaught.load(), 0);
    EXPECT_EQ(received, std::string(50, 'x'));
}

// /dev/full opens normally and fails each write with ENOSPC, so the error comes from the sink,
// under the name it was given.
TEST(FileSink, FullDeviceIsAnErrorWithTheSystemsReason) {
    host::SystemFile full = host::openForWriting("/dev/full");
    ASSERT_TRUE(full.isOpen());
    host::FileSink sink(full.descriptor(), "/dev/full");
    try {
        sink.write("x", 1);
        FAIL() << "writing /dev/full succeeded";
    } catch (const host::FileError& error) {
        EXPECT_EQ(error.errorNumber(), ENOSPC);
        EXPECT_EQ(std::string(error.what()), "/dev/full: No space left on device");
    }
}

// The system lets a directory be opened for reading and refuses only the read, so the failure must
// surface there.
TEST(FileSource, DirectoryIsAReadError) {
    TempDir dir;
    host::SystemFile file = host::openForReading(dir.path());
    ASSERT_TRUE(file.isOpen());
    host::FileSource source(file.descriptor(), dir.path());
    char buffer[16];
    EXPECT_THROW(source.read(buffer, sizeof buffer), host::FileError);
}

// Opening and emptying are separate steps, which leaves room to compare the output with the input
// before any content is lost.
TEST(SystemFile, OpenForWritingKeepsContentUntilTruncated) {
    TempDir dir;
    testsupport::writeFile(dir / "f", "keep");
    host::SystemFile file = host::openForWriting(dir / "f");
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(testsupport::readFile(dir / "f"), "keep");
    EXPECT_EQ(host::truncateFile(file), 0);
    EXPECT_EQ(testsupport::readFile(dir / "f"), "");
}

// ftruncate fails on a device; emptying it must not be an error.
TEST(SystemFile, TruncateLeavesDevicesAlone) {
    host::SystemFile null = host::openForWriting("/dev/null");
    ASSERT_TRUE(null.isOpen());
    EXPECT_EQ(host::truncateFile(null), 0);
}

TEST(SystemFile, SameFileUnderOtherNames) {
    TempDir dir;
    testsupport::writeFile(dir / "a", "data");
    testsupport::writeFile(dir / "other", "data");
    ASSERT_EQ(::link((dir / "a").c_str(), (dir / "hard").c_str()), 0);
    ASSERT_EQ(::symlink("a", (dir / "soft").c_str()), 0);
    host::SystemFile output = host::openForWriting(dir / "a");
    ASSERT_TRUE(output.isOpen());
    // Identity taken from the open descriptor must match identity taken by path as well as from a
    // second descriptor. "other" has the same content but is another file, and a missing name
    // matches nothing.
    const host::FileIdentity outputIdentity = host::identify(output);
    for (const char* name : {"a", "hard", "soft"}) {
        EXPECT_TRUE(host::isSameRegularFile(host::identify(dir / name), outputIdentity)) << name;
        host::SystemFile input = host::openForReading(dir / name);
        EXPECT_TRUE(host::isSameRegularFile(host::identify(input), outputIdentity)) << name;
    }
    EXPECT_FALSE(host::isSameRegularFile(host::identify(dir / "other"), outputIdentity));
    EXPECT_FALSE(host::isSameRegularFile(host::identify(dir / "missing"), outputIdentity));

    host::SystemFile null = host::openForWriting("/dev/null");
    EXPECT_FALSE(host::isSameRegularFile(host::identify("/dev/null"), host::identify(null))) << "devices lose nothing";
}

TEST(SystemFile, NewFileGetsReadAndWritePermissionLessUmask) {
    TempDir dir;
    // The umask belongs to the whole process, so it is restored before an assertion can leave the
    // test. 0666 less 022 gives the 0644 expected below.
    mode_t previous = ::umask(022);
    host::SystemFile file = host::openForWriting(dir / "new");
    ::umask(previous);
    ASSERT_TRUE(file.isOpen());
    struct stat status {};
    ASSERT_EQ(::stat((dir / "new").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

}  // namespace
