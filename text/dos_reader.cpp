#include "dos_reader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace dostext {

namespace {

constexpr char kCtrlZ = '\x1a';

// The first carriage return of [text + from, text + size), or size.
std::size_t findCarriageReturn(const char* text, std::size_t from, std::size_t size) {
    const void* found = std::memchr(text + from, '\r', size - from);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
}

// Drops every carriage return of [text, text + size); returns the new size.
// The text between two moves left whole; every store lands on bytes already
// searched.
std::size_t dropCarriageReturns(char* text, std::size_t size) {
    std::size_t kept = findCarriageReturn(text, 0, size);
    for (std::size_t next = kept; next < size;) {
        const std::size_t from = next + 1;
        next = findCarriageReturn(text, from, size);
        std::memmove(text + kept, text + from, next - from);
        kept += next - from;
    }
    return kept;
}

}  // namespace

DosReader::DosReader(ByteSource& source, char* buffer, std::size_t capacity)
    : source_(source), buffer_(buffer), capacity_(capacity) {}

bool DosReader::fill() {
    dropPendingCarriageReturns();
    const std::size_t before = end_ - begin_;
    while (fillRaw()) {
        dropPendingCarriageReturns();
        if (end_ - begin_ > before) {
            return true;
        }
        // A block of nothing but carriage returns yields no text: read on.
    }
    return false;
}

bool DosReader::fillRaw() {
    raw_ = std::max(raw_, begin_);
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        raw_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        // Never the end of the data: a caller that loses text here fails.
        throw std::logic_error("DosReader::fill: no room behind the buffered text");
    }
    if (ended_) {
        return false;
    }
    char* fresh = buffer_ + end_;
    std::size_t count = source_.read(fresh, capacity_ - end_);
    if (count == 0) {
        ended_ = true;
        return false;
    }
    if (const void* ctrlZ = std::memchr(fresh, kCtrlZ, count)) {
        count = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - fresh);
        ended_ = true;
    }
    if (raw_ == end_) {
        // Clean text needs no second look: raw_ moves to its first carriage
        // return.
        raw_ = findCarriageReturn(buffer_, end_, end_ + count);
    }
    end_ += count;
    return count > 0;
}

void DosReader::dropPendingCarriageReturns() {
    raw_ = std::max(raw_, begin_);
    end_ = raw_ + dropCarriageReturns(buffer_ + raw_, end_ - raw_);
    raw_ = end_;
}

}  // namespace dostext
