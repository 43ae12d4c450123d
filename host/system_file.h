// Files of the host system, opened in binary mode: the text rules are ours
// (DosReader, DosWriter), never the runtime library's. Every name is UTF-8;
// on Windows it is opened through the wide calls, so that any name Windows
// can hold works. The same code on every host, over the host's calls in
// host.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "byte_stream.h"

namespace host {

// What a name or an open file stands for, to tell whether two are the same
// file: device and inode on POSIX, volume serial number and file index on
// Windows.
struct FileIdentity {
    bool known = false;  // false when it could not be found out
    bool regular = false;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
};

// An open file descriptor, closed when it goes out of scope unless it was
// closed (and checked) before. A negative descriptor stands for a failed open.
class SystemFile {
public:
    SystemFile() = default;
    // `openError` is the system's error number when `descriptor` is negative.
    SystemFile(int descriptor, int openError) : descriptor_(descriptor), openError_(openError) {}
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    ~SystemFile();

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    // Why the open failed: the system's error number, or 0.
    int openError() const { return openError_; }
    // Closes the file; returns the system's error number, or 0.
    int close();

private:
    int descriptor_ = -1;
    int openError_ = 0;
};

// Opens an existing file for reading. Not open on failure.
SystemFile openForReading(const std::string& path);

// Opens a file for writing, creating it (read and write permission, less the
// umask) when missing, but leaving its content alone, so that it can be
// compared with the input before anything is lost. Not open on failure.
SystemFile openForWriting(const std::string& path);

// Empties `file`, if it is a regular file; devices and pipes are left as they
// are. Returns the system's error number, or 0.
int truncateFile(const SystemFile& file);

FileIdentity identify(const SystemFile& file);
// What `path` names now, symbolic links followed; not known when it names
// nothing.
FileIdentity identify(const std::string& path);

// True when both are known, `output` is a regular file (writing a device
// destroys nothing) and they are the same file.
bool isSameRegularFile(const FileIdentity& input, const FileIdentity& output);

// The time `path` was last modified, in the host's own units (nanoseconds
// on POSIX, 100 ns on Windows), into `time`; returns the system's error
// number, or 0.
int modificationTime(const std::string& path, std::int64_t& time);

// Gives an open file the time of now as its modification time, whatever it
// was; returns the system's error number, or 0.
int touchNow(const SystemFile& file);

// Makes the folder `path` (one level); returns the system's error number,
// or 0 (EEXIST when it is there already).
int makeFolder(const std::string& path);

// Gives the file `from` the name `to`, replacing what `to` named, and
// removes a file's name; each returns the system's error number, or 0.
int replaceFile(const std::string& from, const std::string& to);
int removeFile(const std::string& path);

// Reads a file descriptor; interrupted calls are retried.
class FileSource : public dostext::ByteSource {
public:
    FileSource(int descriptor, std::string name) : descriptor_(descriptor), name_(std::move(name)) {}
    std::size_t read(char* buffer, std::size_t capacity) override;

private:
    int descriptor_;
    std::string name_;
};

// Writes a file descriptor; interrupted calls and short writes are retried
// until every byte is written. On Windows, a console is written through its
// wide call, the UTF-8 bytes shown as the characters they are.
class FileSink : public dostext::ByteSink {
public:
    FileSink(int descriptor, std::string name);
    void write(const char* data, std::size_t size) override;
    const std::string& name() const { return name_; }

private:
    int descriptor_;
    std::string name_;
    bool console_ = false;
};

// The standard descriptors.
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

}  // namespace host
