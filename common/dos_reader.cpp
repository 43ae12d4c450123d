#include "dos_reader.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "text_limits.h"

namespace dostext {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1a';

static_assert(kCarriageReturnWord == sizeof(std::uint64_t), "a word is one std::uint64_t");

// Eight bytes as one number, the first byte lowest, and back: the same on
// every host (the compiler makes each a plain load or store where the host is
// little-endian, and a byte-reversing one where it is big-endian).
std::uint64_t byteAt(const char* bytes, int index) { return static_cast<unsigned char>(bytes[index]); }

// Written out byte by byte, not as loops, which the compiler would not merge.
std::uint64_t loadWord(const char* bytes) {
    return byteAt(bytes, 0) | byteAt(bytes, 1) << 8 | byteAt(bytes, 2) << 16 | byteAt(bytes, 3) << 24 |
           byteAt(bytes, 4) << 32 | byteAt(bytes, 5) << 40 | byteAt(bytes, 6) << 48 | byteAt(bytes, 7) << 56;
}

void storeWord(char* bytes, std::uint64_t word) {
    bytes[0] = static_cast<char>(static_cast<unsigned char>(word));
    bytes[1] = static_cast<char>(static_cast<unsigned char>(word >> 8));
    bytes[2] = static_cast<char>(static_cast<unsigned char>(word >> 16));
    bytes[3] = static_cast<char>(static_cast<unsigned char>(word >> 24));
    bytes[4] = static_cast<char>(static_cast<unsigned char>(word >> 32));
    bytes[5] = static_cast<char>(static_cast<unsigned char>(word >> 40));
    bytes[6] = static_cast<char>(static_cast<unsigned char>(word >> 48));
    bytes[7] = static_cast<char>(static_cast<unsigned char>(word >> 56));
}

// The top bit of every byte of `word` that is a carriage return, and only of
// those (the exact form of the zero-byte test).
std::uint64_t carriageReturnBits(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ 0x0D0D0D0D0D0D0D0DULL;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Drops every carriage return of [text, text + size); returns the new size.
// Eight bytes at a time from the first carriage return on: a word without
// one moves whole, a word with one (CR LF text has one a line) as its two
// parts joined, the same few operations either way; only a word with more
// goes byte by byte. The text moves left, so every store lands on bytes
// already read.
std::size_t dropCarriageReturns(char* text, std::size_t size) {
    const auto* first = static_cast<const char*>(std::memchr(text, kCarriageReturn, size));
    if (first == nullptr) {
        return size;
    }
    auto kept = static_cast<std::size_t>(first - text);
    std::size_t next = kept;
    for (; next + kCarriageReturnWord <= size; next += kCarriageReturnWord) {
        const std::uint64_t word = loadWord(text + next);
        const std::uint64_t found = carriageReturnBits(word);
        if ((found & (found - 1)) == 0) {
            // None or one, without a branch: `below` covers the bytes before
            // the carriage return, or all of them.
            const std::uint64_t below = (found >> 7) - 1;
            storeWord(text + kept, (word & below) | ((word >> 8) & ~below));
            kept += kCarriageReturnWord - static_cast<std::size_t>(found != 0);
        } else {
            for (std::size_t i = next; i < next + kCarriageReturnWord; ++i) {
                text[kept] = text[i];
                kept += static_cast<std::size_t>(text[i] != kCarriageReturn);
            }
        }
    }
    for (; next < size; ++next) {
        text[kept] = text[next];
        kept += static_cast<std::size_t>(text[next] != kCarriageReturn);
    }
    return kept;
}

}  // namespace

DosReader::DosReader(ByteSource& source, char* buffer, std::size_t capacity)
    : source_(source), buffer_(buffer), capacity_(capacity) {}

void DosReader::consume(std::size_t count) {
    begin_ += count;
    raw_ = std::max(raw_, begin_);
}

void DosReader::dropPendingCarriageReturns() {
    if (raw_ < end_) {
        end_ = raw_ + dropCarriageReturns(buffer_ + raw_, end_ - raw_);
        raw_ = end_;
    }
}

bool DosReader::fill(Cleaning cleaning) {
    if (cleaning == Cleaning::Now) {
        dropPendingCarriageReturns();
    }
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        raw_ -= begin_;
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
        if (cleaning == Cleaning::Now) {
            count = dropCarriageReturns(fresh, count);
            raw_ = end_ + count;
        } else if (raw_ == end_) {
            const void* first = std::memchr(fresh, kCarriageReturn, count);
            raw_ =
                end_ + (first != nullptr ? static_cast<std::size_t>(static_cast<const char*>(first) - fresh) : count);
        }
        end_ += count;
        if (count > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace dostext
