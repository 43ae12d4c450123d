// Enumerators' values read from the build's compiler without running what it
// builds: a source whose only object is an array of characters, each value's
// sign and twenty decimal digits worked out by the compiler as constant
// expressions, is compiled for the target; its object file holds the array's
// bytes as they stand, to be found behind a marker. The source is plain C90
// and C++98 that the strictest warnings pass, so that a target's own flags
// can be used for it unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "preprocessed_enums.h"

namespace constgen {

struct Value {
    bool negative;
    std::uint64_t magnitude;
};

// The source that puts the values of `enumerators` into its object, after an
// #include of `header` (a name without quotes or line ends). Each value's line
// is headed by a #line at the enumerator's line of `inputName`, so that a
// compiler's message about it points there.
std::string valuesSource(std::string_view header, std::string_view inputName,
                         const std::vector<const Enumerator*>& enumerators, SourceLanguage language);

// The values that a compile of valuesSource() left in `object`, in order;
// nothing when they are not there, or not `count` of them. The source is
// read in blocks: memory grows with `count`, not with the object.
std::optional<std::vector<Value>> readValues(std::string_view object, std::size_t count);
std::optional<std::vector<Value>> readValues(dostext::ByteSource& object, std::size_t count);

// The value spelt so that C99, C++11 and #if (C90 and C++98 too within 32
// bits) read it back as the same value, on every target: decimal, ULL above
// the largest long long, the two smallest values as a difference.
std::string spelt(Value value);

}  // namespace constgen
