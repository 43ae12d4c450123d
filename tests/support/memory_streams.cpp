/*
 * Feeds readers from memory in pieces of chosen size, and takes output into sinks that record it
 * or run out of room. A source works either on a list of chunks or on one viewed text cut at a
 * fixed size; a nonzero chunkSize_ selects the text, and offset_ serves both.
 */
#include "memory_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "dos_reader.h"
#include "file_error.h"
#include "line_reader.h"

namespace testsupport {

ChunkedSource::ChunkedSource(std::vector<std::string> chunks, bool failAtEnd)
    : chunks_(std::move(chunks)), failAtEnd_(failAtEnd) {}

// A chunkSize of 0 would select the chunk list, which is empty here, and the source would end at
// once.
ChunkedSource ChunkedSource::cut(const std::string& text, std::size_t chunkSize) {
    return ChunkedSource(std::string_view(text), chunkSize);
}

std::size_t ChunkedSource::read(char* buffer, std::size_t capacity) {
    ++reads_;
    if (chunkSize_ > 0) {
        // Never across the end of a chunk, as with chunks of their own.
        std::size_t chunkEnd = std::min(text_.size(), (offset_ / chunkSize_ + 1) * chunkSize_);
        // With 10 bytes cut by 4, offset 4 may read up to 8 and offset 8 up to 10. At offset 10
        // the count is 0, which reports the end.
        std::size_t count = std::min(capacity, chunkEnd - offset_);
        std::copy_n(text_.data() + offset_, count, buffer);
        offset_ += count;
        return count;
    }
    // Steps over empty chunks as well as used-up ones: returning 0 bytes for one would look like
    // the end of the data.
    while (chunk_ < chunks_.size() && offset_ == chunks_[chunk_].size()) {
        ++chunk_;
        offset_ = 0;
    }
    if (chunk_ == chunks_.size()) {
        if (failAtEnd_) {
            throw host::FileError("memory", EIO);
        }
        return 0;
    }
    const std::string& current = chunks_[chunk_];
    std::size_t count = std::min(capacity, current.size() - offset_);
    std::copy_n(current.data() + offset_, count, buffer);
    offset_ += count;
    return count;
}

std::string RecordingSink::joined() const {
    std::string all;
    for (const std::string& piece : writes) {
        all += piece;
    }
    return all;
}

std::vector<std::string> readAllLines(dostext::ByteSource& source, std::size_t capacity) {
    std::vector<char> buffer(capacity);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    dostext::LineReader lines(reader);
    std::vector<std::string> got;
    std::string_view line;
    while (lines.next(line)) {
        got.emplace_back(line);
    }
    return got;
}

void FullSink::write(const char* /*data*/, std::size_t size) {
    // A write that doesn't fit is refused whole and uses no room: with 4 bytes left, 5 throw and a
    // later 4 still fit.
    if (size > capacity_) {
        throw host::FileError("memory", ENOSPC);
    }
    capacity_ -= size;
}

}  // namespace testsupport
