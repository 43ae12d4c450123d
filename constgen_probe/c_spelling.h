// C's spelling of what the sources and OUTPUT write: a value as C and #if
// read it, a string literal of any bytes, a name outside ASCII as every
// compiler reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "values_object.h"

namespace constgen_probe {

// The value spelt so that C99, C++11 and #if (C90 and C++98 too within 32
// bits) read it back as the same value, on every target: decimal, ULL above
// the largest long long, the two smallest values as a difference.
std::string spelt(Value value);

// The value as a person reads it: decimal, with its sign.
std::string shown(Value value);

// `text` as a C string literal that means the same bytes: quotes,
// backslashes, question marks (trigraphs), control bytes and bytes outside
// ASCII escaped. For #line directives, which take no other form.
std::string quotedForC(std::string_view text);

// `value` in `digits` upper-case hexadecimal digits, the leading ones zeros.
std::string hexDigits(std::uint64_t value, std::size_t digits);

// `name` (UTF-8) as an identifier every C99 and C++98 compiler reads as the
// same name: letters outside ASCII as \UXXXXXXXX. Empty when `name` is not
// valid UTF-8.
std::string universalName(std::string_view name);

}  // namespace constgen_probe
