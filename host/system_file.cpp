/*
 * Turns the host's raw calls into owned descriptors and complete transfers. Opening and closing
 * hand an error number back to the caller, while FileSource and FileSink throw FileError with the
 * stream's name. Source and sink only borrow their descriptor, so a SystemFile that owns it must
 * outlive them.
 */
#include "system_file.h"

#include <cerrno>

#include "file_error.h"
#include "host.h"

namespace host {

namespace {

// Takes the result of an open directly, while errno still holds the reason for a failure.
SystemFile opened(int descriptor) { return {descriptor, descriptor < 0 ? errno : 0}; }

}  // namespace

// The moved-from object is left with -1, so its destructor closes nothing.
SystemFile::SystemFile(SystemFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), openError_(other.openError_) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    if (this != &other) {
        // Closes the file held so far, whose descriptor would otherwise leak when overwritten.
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        openError_ = other.openError_;
    }
    return *this;
}

SystemFile::~SystemFile() { close(); }

int SystemFile::close() {
    if (descriptor_ < 0) {
        return 0;
    }
    // Not retried on EINTR: the descriptor is gone either way.
    int result = calls::close(std::exchange(descriptor_, -1));
    return result == 0 ? 0 : errno;
}

SystemFile openForReading(const std::string& path) { return opened(calls::open(path, calls::OpenMode::Read)); }

SystemFile openForWriting(const std::string& path) {
    return opened(calls::open(path, calls::OpenMode::WriteKeepingContent));
}

bool isSameRegularFile(const FileIdentity& input, const FileIdentity& output) {
    return input.known && output.known && output.regular && input.volume == output.volume &&
           input.index == output.index;
}

std::size_t FileSource::read(char* buffer, std::size_t capacity) {
    for (;;) {
        long long count = calls::read(descriptor_, buffer, capacity);
        if (count >= 0) {
            // A count of 0, the end of the file, is returned too, not retried.
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw FileError(name_, errno);
        }
    }
}

FileSink::FileSink(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)), console_(calls::prepareForWriting(descriptor)) {}

void FileSink::write(const char* data, std::size_t size) {
    if (console_) {
        if (!calls::writeConsole(descriptor_, data, size)) {
            throw FileError(name_, errno);
        }
        return;
    }
    while (size > 0) {
        long long count = calls::write(descriptor_, data, size);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(name_, errno);
        }
        // After a short write of 300 out of 512 bytes, the next call starts at byte 300 with 212
        // left.
        data += count;
        size -= static_cast<std::size_t>(count);
    }
}

}  // namespace host
