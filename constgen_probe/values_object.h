// The object of the values' compile and its reader. The values' source
// (values_source.h) is compiled for the target, and nothing of it is run;
// its object holds one array of integers that the reader finds by its
// marker, in either byte order:
//
//   marker, marker, element width, identity, values, enumerations,
//   one value per enumerator (two where the target has no 128-bit type:
//   its low 64 bits and whether it is negative, or kSignedType for a
//   signed type of 64 bits or fewer, whose top bit says it), one width per
//   enumeration (the widest of its enumerators' types; for a constant 0
//   when it is no integer constant, or one of the widths no type has for
//   the other refusals), end marker
//
// The identity says which OUTPUT and configuration the values are for: an
// object of another's fails instead of passing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "fnv1a_hash.h"

namespace constgen_probe {

struct Value {
    bool negative;
    std::uint64_t magnitude;
};

// What an identity text (OUTPUT's name and the configuration) stands for in
// the object.
inline std::uint64_t identityOf(std::string_view text) { return fnv1a(text); }

// The format, which the values' source writes and the reader reads.
namespace values_format {

// Begin and end the array. No text: no symbol or debugging name can be
// taken for them.
constexpr std::uint64_t kMarker = 0xD05DEF1E5A17C0DEULL;
constexpr std::uint64_t kSecondMarker = 0x5EC0DE0FCA11ED01ULL;
constexpr std::uint64_t kEndMarker = 0xE4DDEF1E5A17C0DEULL;
// Elements before the values: both markers, the width, the identity, the
// counts.
constexpr std::size_t kHead = 6;

// A value's second element, without a 128-bit type, when it says only that
// the value's type is signed and no wider than 64 bits: the low bits' top
// bit is its sign.
constexpr std::uint64_t kSignedType = 2;

// The widths of a constant's element that are no type's: its expression is
// two or more (a comma outside parentheses), or names offsetof undeclared.
constexpr std::uint64_t kTopLevelCommaWidth = 0x100000001ULL;
constexpr std::uint64_t kNoOffsetofWidth = 0x100000002ULL;

}  // namespace values_format

// Why a constant has no value.
enum class Refusal { NotAnIntegerConstant, TopLevelComma, UndeclaredOffsetof };
struct Refused {
    std::size_t index;  // of the constant
    Refusal why;
};

// What the reader found, or why it found nothing it can trust.
struct CompiledValues {
    std::vector<Value> values;            // one per enumerator, in order
    std::vector<std::size_t> tooWide;     // enumerations whose type is wider than 64 bits
    std::vector<std::size_t> outOfRange;  // values outside -2^63 ... 2^64 - 1
    std::vector<Refused> refused;         // constants only, in order
    std::string problem;                  // not empty: nothing above is to be used
};

// The values of `identity` with `values` enumerators in `enumerations`
// enumerations, as a compile of valuesSource() left them in `object`. The
// object is read in blocks: memory grows with the values, not the object.
CompiledValues readValues(dostext::ByteSource& object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations);
CompiledValues readValues(std::string_view object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations);

}  // namespace constgen_probe
