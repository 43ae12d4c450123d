// The sizes constgen's scans work in, each a boundary between a fast and a
// plain path that the tests sweep (tests/boundary_sweep_test.cpp).
#pragma once

#include <cstddef>

#include "enum_rules.h"

namespace constgen {

// How far an opening line's brace stands from the line's start: the scan
// finds braces and looks back this far.
constexpr std::size_t kBraceOffset = kOpening.size() - 1;

// The scans for a possible opening and for a lone carriage return test this
// many bytes at a time without stopping, then groups of kScanGroup within the
// chunk that holds one.
constexpr std::size_t kScanChunk = 256;
constexpr std::size_t kScanGroup = 16;

// Member lines are searched for zero bytes this far ahead at a time.
constexpr std::size_t kZeroWindow = 1024;

}  // namespace constgen
