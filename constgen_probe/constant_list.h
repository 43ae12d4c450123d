// The constants of dosdefine_constants(): one "NAME expression" a line, as
// DOS text. A line whose first non-blank character is "#" is a comment and a
// blank line is skipped; the rest of a line after NAME and its blanks is the
// expression whole (commas, quotes, brackets and "#" included).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_stream.h"

namespace constgen_probe {

struct NamedConstant {
    std::string name;
    std::string expression;
    std::uint64_t line;  // of the file
};

struct ConstantProblem {
    std::uint64_t line;
    std::string text;
};

struct ConstantList {
    std::vector<NamedConstant> constants;
    std::vector<ConstantProblem> problems;  // a name that is no identifier, given twice, or without an expression
};

ConstantList readConstants(dostext::ByteSource& source);

}  // namespace constgen_probe
