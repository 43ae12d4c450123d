// The host system's calls under system_file, one
// implementation per host (host_posix.cpp, host_windows.cpp), so that the rest
// is the same everywhere. Everything those files define is declared here;
// nothing outside this folder includes it. A negative result of a transfer is
// a failure, with the reason in errno; nothing here retries a transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "system_file.h"

namespace dostext {

namespace host {

enum class OpenMode { Read, WriteKeepingContent };

// Opens a UTF-8 name in binary mode, not inherited by child processes. A
// new file gets read and write permission, less the umask.
int open(const std::string& path, OpenMode mode);
// One transfer of at most `size` bytes (less when one call can't move that
// many); the count moved, or -1.
long long read(int descriptor, char* buffer, std::size_t size);
long long write(int descriptor, const char* data, std::size_t size);
int close(int descriptor);
// Gives the file `from` the name `to`, replacing what `to` named; 0, or -1.
int rename(const std::string& from, const std::string& to);
// Removes the file's name; 0, or -1.
int remove(const std::string& path);

// Readies a descriptor for our own bytes (binary mode on Windows). True when
// it is a console, which takes its text through writeConsole() instead.
bool prepareForWriting(int descriptor);
// Shows UTF-8 text on a console; false, with errno set, on failure.
bool writeConsole(int descriptor, const char* text, std::size_t size);

// Empties the file if it is a regular one that holds anything (an
// interrupted call retried); returns the system's error number, or 0.
int truncateRegular(int descriptor);

FileIdentity identify(int descriptor);
// Symbolic links followed; not known when the name names nothing.
FileIdentity identify(const std::string& path);


}  // namespace host

}  // namespace dostext
