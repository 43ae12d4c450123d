// The host system's calls under system_file.cpp, one implementation per host
// (host_posix.cpp, host_windows.cpp), so that the rest is the same
// everywhere; nothing outside this folder includes this header. The hosts'
// files also define the functions of system_file.h and command_line.h that
// are one call of the system each. A negative result of a transfer is a
// failure, with the reason in errno; nothing here retries a transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "system_file.h"

namespace host {

namespace calls {

enum class OpenMode { Read, WriteKeepingContent };

// Opens a UTF-8 name in binary mode, not inherited by child processes. A
// new file gets read and write permission, less the umask.
int open(const std::string& path, OpenMode mode);
// One transfer of at most `size` bytes (less when one call can't move that
// many); the count moved, or -1.
long long read(int descriptor, char* buffer, std::size_t size);
long long write(int descriptor, const char* data, std::size_t size);
int close(int descriptor);

// Readies a descriptor for our own bytes (binary mode on Windows). True when
// it is a console, which takes its text through writeConsole() instead.
bool prepareForWriting(int descriptor);
// Shows UTF-8 text on a console; false, with errno set, on failure.
bool writeConsole(int descriptor, const char* text, std::size_t size);

}  // namespace calls

}  // namespace host
