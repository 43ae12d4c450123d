// The host's calls on POSIX systems.
//
// Files over 2 GiB on 32-bit systems: 64-bit sizes and offsets in every call
// below, whatever the build's own settings. Without it, open() refuses such
// a file (EOVERFLOW) and fstat() can't give its size.
#define _FILE_OFFSET_BITS 64  // NOLINT(bugprone-reserved-identifier): the C library's own switch

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "command_line.h"
#include "host.h"

static_assert(sizeof(off_t) >= 8, "file sizes and offsets must be 64 bits");

namespace host {

namespace {

std::size_t clampTransfer(std::size_t size) { return size < SSIZE_MAX ? size : SSIZE_MAX; }

FileIdentity identityOf(const struct stat& status) {
    FileIdentity identity;
    identity.known = true;
    identity.regular = S_ISREG(status.st_mode);
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    return identity;
}

}  // namespace

namespace calls {

int open(const std::string& path, OpenMode mode) {
    int flags = mode == OpenMode::Read ? O_RDONLY : O_WRONLY | O_CREAT;
    return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}

long long read(int descriptor, char* buffer, std::size_t size) {
    return ::read(descriptor, buffer, clampTransfer(size));
}

long long write(int descriptor, const char* data, std::size_t size) {
    return ::write(descriptor, data, clampTransfer(size));
}

int close(int descriptor) { return ::close(descriptor); }

bool prepareForWriting(int /*descriptor*/) { return false; }

bool writeConsole(int /*descriptor*/, const char* /*text*/, std::size_t /*size*/) {
    errno = ENOTSUP;  // never called: no descriptor is a console here
    return false;
}

}  // namespace calls

int replaceFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int modificationTime(const std::string& path, std::int64_t& time) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno;
    }
    time = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return 0;
}

int touchNow(const SystemFile& file) { return ::futimens(file.descriptor(), nullptr) == 0 ? 0 : errno; }

int makeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

int truncateFile(const SystemFile& file) {
    const int descriptor = file.descriptor();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode) || status.st_size == 0) {
        return 0;
    }
    while (::ftruncate(descriptor, 0) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

FileIdentity identify(const SystemFile& file) {
    struct stat status {};
    return ::fstat(file.descriptor(), &status) == 0 ? identityOf(status) : FileIdentity{};
}

FileIdentity identify(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? identityOf(status) : FileIdentity{};
}

std::optional<std::vector<std::string>> commandLineArguments(int argc, char* argv[]) {
    // The bytes as given: POSIX names are bytes, whatever their encoding.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace host
