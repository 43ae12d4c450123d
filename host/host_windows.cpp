// The host's calls on Windows. Names are UTF-8 inside the programs and
// UTF-16 at every call, so that any name Windows can hold works, not only
// those of the system's old code page; sizes are read in 64 bits.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include "command_line.h"
#include "host.h"

namespace host {

namespace {

// UTF-8 to UTF-16; false when `text` is not valid UTF-8 (or too long).
bool toWide(std::string_view text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) {
        return true;
    }
    if (text.size() > INT_MAX) {
        return false;
    }
    const int size = static_cast<int>(text.size());
    int count = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (count <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(count));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), count) == count;
}

// UTF-16 to UTF-8; false for UTF-16 that is not valid (a lone surrogate).
bool toUtf8(std::wstring_view wide, std::string& text) {
    text.clear();
    if (wide.empty()) {
        return true;
    }
    const int size = static_cast<int>(wide.size());
    int count = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (count <= 0) {
        return false;
    }
    text.resize(static_cast<std::size_t>(count));
    return ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, text.data(), count, nullptr,
                                 nullptr) == count;
}

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); }

FileIdentity identityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &information)) {
        return {};  // devices and pipes have none
    }
    FileIdentity identity;
    identity.known = true;
    identity.regular =
        ::GetFileType(handle) == FILE_TYPE_DISK && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    return identity;
}

unsigned clampTransfer(std::size_t size) { return static_cast<unsigned>(size < INT_MAX ? size : INT_MAX); }

}  // namespace

namespace calls {

int open(const std::string& path, OpenMode mode) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    int flags = mode == OpenMode::Read ? _O_RDONLY : _O_WRONLY | _O_CREAT;
    return ::_wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

long long read(int descriptor, char* buffer, std::size_t size) {
    return ::_read(descriptor, buffer, clampTransfer(size));
}

long long write(int descriptor, const char* data, std::size_t size) {
    return ::_write(descriptor, data, clampTransfer(size));
}

int close(int descriptor) { return ::_close(descriptor); }

bool prepareForWriting(int descriptor) {
    // Standard output and error start in text mode, which would store our
    // CR LF as CR CR LF.
    ::_setmode(descriptor, _O_BINARY);
    DWORD consoleMode = 0;
    return ::GetConsoleMode(handleOf(descriptor), &consoleMode) != 0;
}

bool writeConsole(int descriptor, const char* text, std::size_t size) {
    // A console shows UTF-16; bytes that are not UTF-8 show as U+FFFD.
    std::wstring wide;
    if (size > INT_MAX) {
        errno = EINVAL;
        return false;
    }
    int count = ::MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0);
    wide.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), wide.data(), count);
    }
    const wchar_t* next = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(left < 16384 ? left : 16384);
        if (!::WriteConsoleW(handleOf(descriptor), next, chunk, &written, nullptr) || written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

}  // namespace calls

int replaceFile(const std::string& from, const std::string& to) {
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!toWide(from, wideFrom) || !toWide(to, wideTo)) {
        return EILSEQ;
    }
    if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    }
    return 0;
}

int removeFile(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    return ::_wunlink(wide.c_str()) == 0 ? 0 : errno;
}

int modificationTime(const std::string& path, std::int64_t& time) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) == 0) {
        return ::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND ? ENOENT : EIO;
    }
    time = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                     data.ftLastWriteTime.dwLowDateTime);
    return 0;
}

int touchNow(const SystemFile& file) {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ::SetFileTime(handleOf(file.descriptor()), nullptr, nullptr, &now) != 0 ? 0 : EIO;
}

int makeFolder(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return EILSEQ;
    }
    return ::_wmkdir(wide.c_str()) == 0 ? 0 : errno;
}

int truncateFile(const SystemFile& file) {
    const int descriptor = file.descriptor();
    // The 64-bit call: the plain struct stat of MinGW holds a 32-bit size, in
    // which a file of exactly 4 GiB reads as empty.
    struct _stat64 status {};
    if (::_fstat64(descriptor, &status) != 0) {
        return errno;
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG || status.st_size == 0) {
        return 0;
    }
    return ::_chsize_s(descriptor, 0);
}

FileIdentity identify(const SystemFile& file) { return identityOf(handleOf(file.descriptor())); }

FileIdentity identify(const std::string& path) {
    std::wstring wide;
    if (!toWide(path, wide)) {
        return {};
    }
    // Opened for its attributes only: no right to read it is needed, and a
    // folder opens too (backup semantics).
    HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    FileIdentity identity = identityOf(handle);
    ::CloseHandle(handle);
    return identity;
}

std::optional<std::vector<std::string>> commandLineArguments(int /*argc*/, char* /*argv*/[]) {
    // The narrow argv holds the arguments in the old code page, in which most
    // names can't be written: split the UTF-16 command line instead.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    bool valid = true;
    for (int i = 1; i < count && valid; ++i) {
        std::string argument;
        valid = toUtf8(wide[i], argument);
        arguments.push_back(std::move(argument));
    }
    ::LocalFree(wide);
    if (!valid) {
        return std::nullopt;
    }
    return arguments;
}

}  // namespace host
