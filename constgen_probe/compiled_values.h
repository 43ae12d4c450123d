// Enumerators' values read from the build's compiler without running what it
// builds. The values' source (the preprocessed header and an array) is
// compiled for the target; its object holds one array of integers that the
// reader finds by its marker, in either byte order:
//
//   marker, marker, element width, identity, values, enumerations,
//   one value per enumerator (two where the target has no 128-bit type:
//   its low 64 bits and whether it is negative, or 2 for a signed type of
//   64 bits or fewer, whose top bit says it), one width per enumeration
//   (the widest of its enumerators' types; for a constant 0 when it is no
//   integer constant, and two values above any type's for the other
//   refusals), end marker
//
// The source holds no character or string constant (an execution character
// set can't change what the reader looks for) and no name of its own that a
// header's macro could change: only keywords, reserved names and names that
// begin with `dosdefine_`. The identity says which OUTPUT and configuration
// the values are for: an object of another's fails instead of passing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "constant_list.h"
#include "fnv1a_hash.h"
#include "preprocessed_enums.h"

namespace constgen_probe {

struct Value {
    bool negative;
    std::uint64_t magnitude;
};

// What an identity text (OUTPUT's name and the configuration) stands for in
// the object.
inline std::uint64_t identityOf(std::string_view text) { return fnv1a(text); }

// What the values' compile needs to know of the compiler and the target.
// The preprocessed text says it: the preprocessing source ends in
// kPreparedTrailer, whose declarations the preprocessor leaves as they
// apply.
struct TargetFacts {
    bool int128 = false;  // a 128-bit integer type: one element a value
    bool clang = false;
    bool cxx11 = false;  // C++11 or later
};
extern const std::string_view kPreparedTrailer;

// The #include of the preprocessing source that has the compiler read the
// header itself, by `headerName` as it stands: a header name is no string
// literal, so its bytes can't be escaped; "NAME" when it holds no quote or
// line end, else <NAME> (a full name is opened as it stands either way)
// when it holds no ">" or line end, else none.
std::optional<std::string> includeDirective(std::string_view headerName);
// From the last bytes of the preprocessed text, which hold the trailer.
TargetFacts factsOf(std::string_view preprocessedEnd);

// What follows the preprocessed text in the values' source, which is
// compiled as preprocessed (-x cpp-output), so that the header is not read
// and preprocessed a second time: the array that puts the values of
// `enumerations` into the object. Each name is spelt as the language names
// it from outside (qualified in C++, letters outside ASCII as universal
// character names), under a line marker at its own line of `inputName`, so
// that a name taken wrongly is the compiler's error there. In C++ every name
// is also looked up in its own enumeration: a constant of the same name that
// is no enumerator of it fails the compile.
std::string valuesDefinitions(std::string_view inputName, const std::vector<Enumeration>& enumerations,
                              std::uint64_t identity, SourceLanguage language, TargetFacts facts);

// For constants, what follows the header's #include in the preprocessing
// source: a constant of each expression's own type, declared under a #line at
// its own line of `constantsName`, which the preprocessor expands (macros,
// offsetof) and the values' compile then takes as it stands; and the array.
// Each expression stands in it once (twice before C++11), so that an error
// in it is the compiler's once. One that is no integer constant (a floating
// value, a pointer, a variable in C++), or two expressions (a comma outside
// parentheses), or one that names offsetof where <stddef.h> is not included,
// still compiles: its width element says so, for the reader to refuse.
// Before C++11 an expression that is no integer constant fails the compile.
std::string constantsDefinitions(std::string_view constantsName, const std::vector<NamedConstant>& constants,
                                 std::uint64_t identity);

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
