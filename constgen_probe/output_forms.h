// The forms OUTPUT is written in, one line a constant:
//   C     #define NAME VALUE      (VALUE spelt for C and #if, see spelt())
//   GAS   .equiv NAME, VALUE      GNU as and Clang's assembler without the
//                                 preprocessor: .equiv fails on a name that
//                                 the source defines too
//   NASM  $NAME equ VALUE         NASM and YASM: "$" lets a name be a register
//                                 or a reserved word (DS, BYTE, CR0)
// Both assembler forms write plain decimal with "-" for a negative value,
// which every one of these assemblers reads as the same number on 32- and
// 64-bit targets, and stand inside an include guard, so that a file may be
// included twice. Every name is headed by PREFIX: an assembler source has one
// namespace.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "c_spelling.h"
#include "preprocessed_enums.h"

namespace constgen_probe {

enum class OutputForm { C, Gas, Nasm };

std::optional<OutputForm> outputFormNamed(std::string_view name);  // "c", "gas", "nasm"

struct Constant {
    std::string name;  // without the prefix; UTF-8
    Value value;
};

// The text of OUTPUT (line feeds; the writer makes them CR LF). `guard` is
// an identifier of this OUTPUT's own, for the assembler forms' include guard.
std::string outputText(OutputForm form, std::string_view prefix, std::string_view guard,
                       const std::vector<Constant>& constants);

// Whether `name` can stand in `form`: the assembler forms take ASCII alone.
bool formHolds(OutputForm form, std::string_view name);

// Why PREFIX and `name` together can't be a name of OUTPUT in `form`, for a
// chain compiled as `language`, or "" when they can. In the C form the name
// must be no keyword of that language: of C from C90 to C23 (bool, true,
// _Bool, typeof), of C++ to C++23 (its alternative tokens and, not, bitand
// included); a program would read "#define int 2" as its keyword redefined.
// The assembler forms take names of ASCII alone; .equiv refuses no other
// that a C or C++ name can be (a register's, "a$b", "$a"), and NASM only
// one that begins with "$" (GCC's "$a"), whose "$$a" is no name to it.
std::string nameProblem(OutputForm form, SourceLanguage language, std::string_view prefix, std::string_view name);

// Whether `prefix` can head an identifier: empty, or a letter or "_" and
// then letters, digits and "_" (ASCII).
bool isNamePrefix(std::string_view prefix);

}  // namespace constgen_probe
