// The constants of dosdefine_constants(): one "NAME expression" a line, as
// DOS text. A line whose first non-blank character is "#" is a comment and a
// blank line is skipped; C's comments, "//" to the line's end and "/* ... */"
// on a line or across lines, are comments too, except inside a string or a
// character constant. The rest of a line after NAME and its blanks is the
// expression whole (commas, quotes, brackets and "#" included).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "unique_names.h"

namespace constgen_probe {

struct NamedConstant {
    std::string name;
    std::string expression;    // without its comments
    std::uint64_t line;        // of the file
    std::uint64_t column = 1;  // of the expression's first byte in its line, from 1
    // Whether the expression names offsetof, which only <stddef.h> declares.
    bool namesOffsetof = false;
};

using ConstantProblem = LineProblem;

struct ConstantList {
    std::vector<NamedConstant> constants;
    // A name that is no identifier, given twice, or without an expression;
    // an expression whose brackets do not pair; a comment that does not end.
    std::vector<ConstantProblem> problems;
};

ConstantList readConstants(dostext::ByteSource& source);

}  // namespace constgen_probe
