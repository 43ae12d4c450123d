// The sizes the DOS text layer works in. Each decides where text is split
// between calls or between a fast and a plain path, so the tests sweep every
// boundary they make (tests/boundary_sweep_test.cpp): a changed size moves
// the sweep with it.
#pragma once

#include <cstddef>

namespace dostext {

// The programs' input and output buffers: one read, or one write, of this
// size at a time; memory stays at this whatever the line lengths.
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// The search of text_scan.h tests this many positions at a time without
// stopping, then groups of kScanGroup within the chunk that holds a match.
constexpr std::size_t kScanChunk = 256;
constexpr std::size_t kScanGroup = 16;

// Text no longer than this is written byte by byte: below it, copying beats
// the set-up cost of memchr.
constexpr std::size_t kShortText = 32;

}  // namespace dostext
