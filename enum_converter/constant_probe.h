// The source that checks constgen's constants against the compiler: the
// input's text as constgen reads it, then one compile-time assertion for each
// line constgen writes, at that member's line of the input, so that a
// compiler's message points an editor at it.
#pragma once

#include <string>
#include <string_view>

#include "byte_stream.h"
#include "dos_reader.h"

namespace constgen {

enum class ProbeLanguage { C, Cxx };

struct ProbeNames {
    std::string input;  // the name the compiler's messages give
    std::string copy;   // the name the probe includes the copy by
};

// Writes to `copy` the text of `in` under the DOS rules, headed by a #line
// directive that names the input, and to `probe` the assertions:
// - a member text that is one C identifier, with nothing but blanks and tabs
//   around it, must have the value constgen gives it;
// - any other member text fails, quoting the line constgen writes for it.
// Throws std::invalid_argument when `names.copy` can't stand in an #include.
void writeConstantProbe(dostext::DosReader& in, dostext::ByteSink& copy, dostext::ByteSink& probe,
                        const ProbeNames& names, ProbeLanguage language);

// `text` as a C string literal that means the same bytes: quotes,
// backslashes, question marks (trigraphs), control bytes and bytes outside
// ASCII escaped.
std::string quotedForC(std::string_view text);

// The identifier that `member` consists of, blanks and tabs around it
// dropped; empty when it is anything else.
std::string_view plainMemberName(std::string_view member);

}  // namespace constgen
