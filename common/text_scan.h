// The one fast search of the text layer: the first position where a test of
// a few bytes holds, for tests that are rare in the text (a carriage return
// with no line feed behind it, a brace with a 't' 13 bytes before it).
//
// It tests kScanChunk positions at a time without stopping, then kScanGroup
// within the chunk that holds a match, then one by one: loops without an early
// exit over plain compares, which the compiler turns into vector code. Plain
// C++ only: no intrinsics, no reads outside [from, to) beyond what `match`
// itself reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text_limits.h"

namespace dostext {

namespace scan_detail {

template <std::size_t length, class Match>
bool anyMatch(std::size_t from, Match match) {
    // Bytes, not bool: the compiler vectorises an OR of bytes, not of bools.
    unsigned char any = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        any |= static_cast<unsigned char>(match(i));
    }
    return any != 0;
}

}  // namespace scan_detail

// The first i in [from, to) for which match(i) is true, or `to`. `match`
// must be a branch-free test of bytes near i (compares joined with & and |).
template <class Match>
std::size_t findFirst(std::size_t from, std::size_t to, Match match) {
    while (from + kScanChunk <= to && !scan_detail::anyMatch<kScanChunk>(from, match)) {
        from += kScanChunk;
    }
    while (from + kScanGroup <= to && !scan_detail::anyMatch<kScanGroup>(from, match)) {
        from += kScanGroup;
    }
    for (; from < to; ++from) {
        if (match(from)) {
            return from;
        }
    }
    return to;
}

// Whether `text` holds a zero byte, eight bytes at a time as one number: for
// the short lines that make up most of a header, where a call of memchr
// costs more than the search.
inline bool holdsZeroByte(std::string_view text) {
    auto word = [&text](std::size_t at) {
        std::uint64_t value;
        std::memcpy(&value, text.data() + at, sizeof value);
        return value;
    };
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t zeros = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t value = word(at);
        zeros |= (value - kOnes) & ~value & kHighBits;
    }
    if (at < text.size()) {
        if (text.size() >= 8) {
            const std::uint64_t value = word(text.size() - 8);  // overlaps the last whole word
            zeros |= (value - kOnes) & ~value & kHighBits;
        } else {
            for (; at < text.size(); ++at) {
                zeros |= static_cast<std::uint64_t>(text[at] == '\0');
            }
        }
    }
    return zeros != 0;
}

}  // namespace dostext
