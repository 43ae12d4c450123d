#include "dos_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace dostext {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1a';

// Drops every carriage return of [text, text + size); returns the new size.
std::size_t dropCarriageReturns(char* text, std::size_t size) {
    auto* first = static_cast<char*>(std::memchr(text, kCarriageReturn, size));
    if (first == nullptr) {
        return size;
    }
    char* end = std::remove(first, text + size, kCarriageReturn);
    return static_cast<std::size_t>(end - text);
}

}  // namespace

DosReader::DosReader(ByteSource& source, char* buffer, std::size_t capacity)
    : source_(source), buffer_(buffer), capacity_(capacity) {}

bool DosReader::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    assert(end_ < capacity_ && "fill() needs room behind the buffered text");
    // A block of nothing but carriage returns yields no text: read on.
    while (!ended_) {
        char* fresh = buffer_ + end_;
        std::size_t count = source_.read(fresh, capacity_ - end_);
        if (count == 0) {
            ended_ = true;
            break;
        }
        if (const void* ctrlZ = std::memchr(fresh, kCtrlZ, count)) {
            count = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - fresh);
            ended_ = true;
        }
        count = dropCarriageReturns(fresh, count);
        end_ += count;
        if (count > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace dostext
