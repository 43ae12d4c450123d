// The sources of the values' compiles. The preprocessing source has the
// compiler read the header itself and, for constants, holds their
// expressions and array; the values' source is the preprocessed text and,
// for enumerations, the array after it (values_object.h says what the
// object holds).
//
// The sources hold no character or string constant of their own (an
// execution character set can't change what the reader looks for) and no
// name of their own that a header's macro could change: only keywords,
// reserved names and names that begin with `dosdefine_`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "constant_list.h"
#include "preprocessed_enums.h"

namespace constgen_probe {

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

}  // namespace constgen_probe
