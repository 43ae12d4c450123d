// The enumerations a header defines, as its compiler sees them: found in the
// preprocessor's output, where macros are expanded, false #if branches are
// gone and line markers say which file and line every token comes from.
//
// An enumeration is the header's when its `enum` keyword stands in the
// header's text; then every enumerator of it counts, wherever its name is
// spelt (an X-macro list in another header). Enumerations that can't be named
// from outside (in a function, a template, an unnamed or non-public class)
// and, in C++, scoped ones are left out: nothing but the values of names that
// a program including the header can use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"

namespace constgen {

enum class SourceLanguage { C, Cxx };

struct Enumerator {
    std::string name;        // as declared
    std::string expression;  // how a program that includes the header names it
    std::uint64_t line;      // of the header where the name is spelt; 0 elsewhere
};

struct Enumeration {
    std::uint64_t line;  // of the header, of its `enum` keyword
    std::vector<Enumerator> enumerators;
};

// `header` is the name the line markers give the header, as the compiler
// spelt it in them (escapes undone). The text is read in blocks: memory
// grows with the enumerators found, not with the text. Throws FileError
// when the source fails.
std::vector<Enumeration> findHeaderEnumerations(dostext::ByteSource& preprocessed, std::string_view header,
                                                SourceLanguage language);
std::vector<Enumeration> findHeaderEnumerations(std::string_view preprocessed, std::string_view header,
                                                SourceLanguage language);

}  // namespace constgen
