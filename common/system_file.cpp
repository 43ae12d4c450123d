/*
 * Wraps the system's file calls for Windows and POSIX behind one set of small functions, so that
 * the code below them is nearly free of platform cases. A SystemFile owns its descriptor and
 * closes it once; a failed open is kept in it as an error number instead of being thrown.
 * FileSource and FileSink work on a bare descriptor, so the SystemFile it came from must stay open
 * while they are used. They retry calls interrupted by a signal and throw FileError on other
 * errors.
 */
#include "system_file.h"

#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "file_error.h"

#ifdef _WIN32
#include <io.h>
#include <filesystem>
#else
#include <unistd.h>
#endif

namespace dostext {

namespace {

#ifdef _WIN32
using IoCount = int;
constexpr std::size_t kLargestTransfer = INT_MAX;
int systemOpen(const char* path, int flags) { return ::_open(path, flags | _O_BINARY, _S_IREAD | _S_IWRITE); }
IoCount systemRead(int fd, char* buffer, std::size_t size) { return ::_read(fd, buffer, static_cast<unsigned>(size)); }
IoCount systemWrite(int fd, const char* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(size));
}
int systemClose(int fd) { return ::_close(fd); }
#else
using IoCount = ssize_t;
constexpr std::size_t kLargestTransfer = SSIZE_MAX;
int systemOpen(const char* path, int flags) { return ::open(path, flags | O_CLOEXEC, 0666); }
IoCount systemRead(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
IoCount systemWrite(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }
int systemClose(int fd) { return ::close(fd); }
#endif

// Keeps a request within what one call can report in its signed result; on Windows this also makes
// the casts to unsigned lossless.
std::size_t clampTransfer(std::size_t size) { return size < kLargestTransfer ? size : kLargestTransfer; }

// Reads errno right after the open call, before another call can overwrite it.
SystemFile opened(int descriptor) { return {descriptor, descriptor < 0 ? errno : 0}; }

}  // namespace

// The source is left with -1, so its destructor closes nothing.
SystemFile::SystemFile(SystemFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), openError_(other.openError_) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    // Without this test, a self-move would close the very descriptor it is meant to keep.
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        openError_ = other.openError_;
    }
    return *this;
}

// An error is dropped here; a caller that must know whether closing failed calls close() first.
SystemFile::~SystemFile() { close(); }

int SystemFile::close() {
    if (descriptor_ < 0) {
        return 0;
    }
    // Not retried on EINTR: the descriptor is gone either way.
    int result = systemClose(std::exchange(descriptor_, -1));
    return result == 0 ? 0 : errno;
}

SystemFile openForReading(const std::string& path) { return opened(systemOpen(path.c_str(), O_RDONLY)); }

// No O_TRUNC: an existing file keeps its contents until truncateFile(), which leaves time to
// compare it with the input.
SystemFile openForWriting(const std::string& path) { return opened(systemOpen(path.c_str(), O_WRONLY | O_CREAT)); }

int truncateFile(const SystemFile& file) {
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) {
        return errno;
    }
    // Devices and pipes have no length to cut, and an empty file needs no call.
    if (!S_ISREG(status.st_mode) || status.st_size == 0) {
        return 0;
    }
#ifdef _WIN32
    return ::_chsize_s(file.descriptor(), 0);
#else
    while (::ftruncate(file.descriptor(), 0) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
#endif
}

bool isSameRegularFile(const std::string& inputPath, const std::string& outputPath, const SystemFile& output) {
    struct stat outputStatus {};
    if (::fstat(output.descriptor(), &outputStatus) != 0 || !S_ISREG(outputStatus.st_mode)) {
        return false;
    }
#ifdef _WIN32
    // No inode numbers here: let the library compare the two names.
    std::error_code error;
    return std::filesystem::equivalent(inputPath, outputPath, error);
#else
    (void)outputPath;
    struct stat inputStatus {};
    // Device and inode together identify a file, so links and different spellings of one path are
    // recognised.
    return ::stat(inputPath.c_str(), &inputStatus) == 0 && inputStatus.st_dev == outputStatus.st_dev &&
           inputStatus.st_ino == outputStatus.st_ino;
#endif
}

std::size_t FileSource::read(char* buffer, std::size_t capacity) {
    for (;;) {
        IoCount count = systemRead(descriptor_, buffer, clampTransfer(capacity));
        if (count >= 0) {
            // Zero means the end of the file; a short count is passed on as it is.
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw FileError(name_, errno);
        }
    }
}

FileSink::FileSink(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {
#ifdef _WIN32
    // Standard output and error start in text mode there, which would store
    // our CR LF as CR CR LF.
    ::_setmode(descriptor_, _O_BINARY);
#endif
}

void FileSink::write(const char* data, std::size_t size) {
    while (size > 0) {
        IoCount count = systemWrite(descriptor_, data, clampTransfer(size));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(name_, errno);
        }
        // A call may take only part of the data: if 4 of 10 bytes go out, the next round sends the
        // other 6.
        data += count;
        size -= static_cast<std::size_t>(count);
    }
}

}  // namespace dostext
