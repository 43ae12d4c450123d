// What the scan of the preprocessor's output found, as the later steps read
// it: the header's name, the identity the values carry, the language of the
// chain's compiles (whose keywords no name of OUTPUT may be), and the
// enumerations with their enumerators' names and lines. Written once, by
// the step that scans; the steps after it need no scanner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "preprocessed_enums.h"

namespace constgen_probe {

struct EnumerationList {
    std::uint64_t identity = 0;
    std::string linesOf;  // the file whose lines the lines below are: the header, or the constants' file
    SourceLanguage language = SourceLanguage::C;
    // How the compiles include the header, "<name>" through the include
    // folders as the program finds it (for its #include_next), or empty:
    // by its full name.
    std::string includedAs;
    std::vector<Enumeration> enumerations;
    // Constants only: each one's expression as the constants file gives it,
    // in the order of the enumerators above; empty for a header's
    // enumerations, which are named by their scope and name.
    std::vector<std::string> expressions;

    std::size_t enumeratorCount() const;
};

// One line a record, names in UTF-8:
//   dosdefine-enumerations 2
//   identity <decimal>
//   lines <file name>
//   language c|c++
//   included <name>          (only when the header is included through the folders)
//   enumeration <line> <enumerators> [<scope>]
//   <line> <name> [<expression>]   (each enumerator; an expression for constants)
std::string listText(const EnumerationList& list);

// Throws std::runtime_error, naming `name`, when the text is not such a list.
EnumerationList readList(dostext::ByteSource& source, const std::string& name);

}  // namespace constgen_probe
