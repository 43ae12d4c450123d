// The text layer's fast searches. findFirst: the first position where a test
// of a few bytes holds, for tests that are rare in the text (a carriage
// return with no line feed behind it, a brace with a 't' 13 bytes before it).
// holdsZeroByte: the zero-byte test of a short line.
//
// findFirst tests kScanChunk positions at a time without stopping, then kScanGroup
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

// The test's result for one byte: all ones where it holds. Masks of the
// compares' own form, joined with & and |, are what the compiler turns into
// a few vector instructions.
constexpr unsigned char byteMask(bool holds) { return holds ? 0xFF : 0; }

namespace scan_detail {

template <std::size_t length, class Match>
bool anyMatch(std::size_t from, Match match) {
    unsigned char any = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        any |= static_cast<unsigned char>(match(i));
    }
    return any != 0;
}

}  // namespace scan_detail

// The first i in [from, to) for which match(i) is not zero, or `to`. `match`
// is a branch-free test of bytes near i: byteMask()s joined with & and |.
template <class Match>
std::size_t findFirst(std::size_t from, std::size_t to, Match match) {
    while (from + kScanChunk <= to && !scan_detail::anyMatch<kScanChunk>(from, match)) {
        from += kScanChunk;
    }
    while (from + kScanGroup <= to && !scan_detail::anyMatch<kScanGroup>(from, match)) {
        from += kScanGroup;
    }
    for (; from < to; ++from) {
        if (match(from) != 0) {
            return from;
        }
    }
    return to;
}

// Whether `text` holds a zero byte, eight bytes at a time as one number: for
// the short lines that make up most of a header, where a call of memchr
// costs more than the search. (v - 0x01...) & ~v & 0x80... is non-zero
// exactly when a byte of v is zero.
inline bool holdsZeroByte(std::string_view text) {
    // memcpy, the defined way to take bytes as a number; their order in it
    // plays no part in the test.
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
