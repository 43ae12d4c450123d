/*
 * Takes a file's stamp and carries it through one line of text, so that two stamps can be compared
 * later. The bytes are read through a source that hashes and counts them as they pass, so no file
 * is held whole. A file that can't be opened throws, while stamp text that can't be read gives an
 * empty result.
 */
#include "input_stamp.h"

#include <string_view>
#include <vector>

#include "compiled_values.h"
#include "file_error.h"
#include "system_file.h"

namespace constgen_probe {

HashingSource::HashingSource(dostext::ByteSource& source) : source_(source), hash_(kHashStart) {}

std::size_t HashingSource::read(char* buffer, std::size_t capacity) {
    std::size_t count = source_.read(buffer, capacity);
    // The hash so far is the start for the next block, so the result doesn't depend on how the
    // reads divide the bytes.
    hash_ = identityOf(std::string_view(buffer, count), hash_);
    size_ += count;
    return count;
}

std::int64_t modificationTime(const std::string& name) {
    std::int64_t time = 0;
    if (int error = host::modificationTime(name, time)) {
        throw host::FileError(name, error);
    }
    return time;
}

InputStamp stampOf(const std::string& name) {
    InputStamp stamp;
    stamp.modified = modificationTime(name);
    host::SystemFile file = host::openForReading(name);
    if (!file.isOpen()) {
        throw host::FileError(name, file.openError());
    }
    host::FileSource source(file.descriptor(), name);
    HashingSource hashing(source);
    std::vector<char> block(std::size_t{64} * 1024);
    // The bytes are dropped; the loop runs only for the hash and the size that hashing gathers.
    while (hashing.read(block.data(), block.size()) > 0) {
    }
    stamp.size = hashing.size();
    stamp.hash = hashing.hash();
    return stamp;
}

std::string stampText(const InputStamp& stamp) {
    return "dosdefine-input " + std::to_string(stamp.size) + " " + std::to_string(stamp.modified) + " " +
           std::to_string(stamp.hash) + "\n";
}

std::optional<InputStamp> readStamp(dostext::ByteSource& source) {
    std::string text;
    char block[256];
    while (std::size_t count = source.read(block, sizeof block)) {
        text.append(block, count);
        // Tested after each block, so at most 1280 bytes are ever held.
        if (text.size() > 1024) {
            return std::nullopt;
        }
    }
    InputStamp stamp;
    // sscanf writes through pointers of exactly these types, which std::uint64_t and std::int64_t
    // need not be.
    unsigned long long size = 0;
    long long modified = 0;
    unsigned long long hash = 0;
    char end = 0;
    // The %c takes the byte right behind the hash: "dosdefine-input 5 7 9" without its line feed
    // converts three fields, not four, and is refused as cut short.
    if (std::sscanf(text.c_str(), "dosdefine-input %llu %lld %llu%c", &size, &modified, &hash, &end) != 4 ||
        end != '\n') {
        return std::nullopt;
    }
    stamp.size = size;
    stamp.modified = modified;
    stamp.hash = hash;
    return stamp;
}

bool operator==(const InputStamp& a, const InputStamp& b) {
    return a.size == b.size && a.modified == b.modified && a.hash == b.hash;
}

}  // namespace constgen_probe
