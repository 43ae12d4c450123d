/*
 * Builds new contents under the file's name with ".new" appended, then moves them over the real
 * name or drops them when both files hold the same bytes. The constructor opens the temporary, the
 * caller writes through sink(), and commit() closes, compares and replaces, in that order.
 * writeFresh takes none of this path: it empties the named file directly.
 */
#include "replaced_file.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "file_error.h"
#include "text_limits.h"

namespace constgen_probe {

namespace {

// Makes `folder` and the folders above it that are missing.
void makeFolders(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    const int error = host::makeFolder(folder);
    const std::size_t slash = folder.find_last_of("/\\");
    // Only a missing parent leads upward: for "a/b/c" with nothing there, "a/b" is made first,
    // which makes "a" first, and each level is then tried again.
    if (error == ENOENT && slash != std::string::npos && slash > 0) {
        makeFolders(folder.substr(0, slash));
        // What fails now the open that follows reports.
        static_cast<void>(host::makeFolder(folder));
    }
}

host::SystemFile createEmpty(const std::string& name) {
    host::SystemFile file = host::openForWriting(name);
    if (!file.isOpen() && file.openError() == ENOENT) {
        // The build's work folder may have gone (a clean by hand): made again.
        const std::size_t slash = name.find_last_of("/\\");
        makeFolders(slash == std::string::npos ? std::string() : name.substr(0, slash));
        file = host::openForWriting(name);
    }
    if (!file.isOpen()) {
        throw host::FileError(name, file.openError());
    }
    if (int error = host::truncateFile(file)) {
        throw host::FileError(name, error);
    }
    return file;
}

// A read may return fewer bytes than asked, so it repeats until the block is full; a short count
// then means the end of the source.
std::size_t readFully(dostext::ByteSource& source, std::vector<char>& block) {
    std::size_t count = 0;
    while (count < block.size()) {
        std::size_t more = source.read(block.data() + count, block.size() - count);
        if (more == 0) {
            break;
        }
        count += more;
    }
    return count;
}

// Whether `other` exists with the bytes of `written`, compared a block at a
// time.
bool sameBytes(const std::string& written, const std::string& other) {
    host::SystemFile a = host::openForReading(written);
    host::SystemFile b = host::openForReading(other);
    if (!a.isOpen() || !b.isOpen()) {
        return false;
    }
    host::FileSource first(a.descriptor(), written);
    host::FileSource second(b.descriptor(), other);
    std::vector<char> x(dostext::kBlockSize);
    std::vector<char> y(dostext::kBlockSize);
    for (;;) {
        std::size_t count = readFully(first, x);
        if (readFully(second, y) != count || !std::equal(x.begin(), x.begin() + static_cast<long>(count), y.begin())) {
            return false;
        }
        // Both counts are equal here, so a short block ends both files. Files of exactly one block
        // take a second round, with 0 bytes each.
        if (count < x.size()) {
            return true;
        }
    }
}

}  // namespace

// The fields are initialised in their declared order, and each needs the one before it: reordering
// them would open a name not yet built.
ReplacedFile::ReplacedFile(std::string name)
    : name_(std::move(name)),
      temporary_(name_ + ".new"),
      file_(createEmpty(temporary_)),
      sink_(file_.descriptor(), temporary_) {}

ReplacedFile::~ReplacedFile() {
    if (!committed_) {
        file_.close();
        host::removeFile(temporary_);
    }
}

void ReplacedFile::commit(bool always) {
    committed_ = true;
    // The comparison reopens the file by name, so its bytes must be out and a late write error
    // known first.
    if (int error = file_.close()) {
        host::removeFile(temporary_);
        throw host::FileError(temporary_, error);
    }
    if (!always && sameBytes(temporary_, name_)) {
        host::removeFile(temporary_);
    } else if (int error = host::replaceFile(temporary_, name_)) {
        host::removeFile(temporary_);
        throw host::FileError(name_, error);
    }
}

void writeReplacing(const std::string& name, const std::string& bytes) {
    ReplacedFile file(name);
    file.sink().write(bytes.data(), bytes.size());
    file.commit(true);
}

void writeFresh(const std::string& name) {
    host::SystemFile file = createEmpty(name);
    // Truncating a file that is already empty may leave its time as it was, so the time is set
    // explicitly.
    if (int error = host::touchNow(file)) {
        throw host::FileError(name, error);
    }
    if (int error = file.close()) {
        throw host::FileError(name, error);
    }
}

void writeIfChanged(const std::string& name, const std::string& bytes) {
    ReplacedFile file(name);
    file.sink().write(bytes.data(), bytes.size());
    file.commit();
}

}  // namespace constgen_probe
