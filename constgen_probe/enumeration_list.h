// What the scan of the preprocessor's output found, as the later steps read
// it: the header's name, the identity the values carry, the language of the
// chain's compiles (whose keywords no name of OUTPUT may be), and the
// enumerations with their enumerators' names and lines. Written once, by
// the step that scans; the steps after it need no scanner.
//
// What the scan has to say of the header (the enumerations it leaves out,
// one it can't read) is held here too and said by the last step, after the
// values' compile: a header that does not compile alone, which the scan may
// misread, fails with the compiler's own errors, never with the scan's.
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
    std::vector<LeftOut> leftOut;
    // An `enum` the scan could not read (its line and why), when not 0.
    std::uint64_t unreadableLine = 0;
    std::string unreadable;
    std::vector<Enumeration> enumerations;
    // Constants only: each one's expression as the constants file gives it,
    // in the order of the enumerators above; empty for a header's
    // enumerations, which are named by their scope and name.
    std::vector<std::string> expressions;
    std::vector<std::uint64_t> columns;  // of each expression in its line, likewise

    std::size_t enumeratorCount() const;
};

// One line a record, names in UTF-8:
//   dosdefine-enumerations 3
//   identity <decimal>
//   lines <file name>
//   language c|c++
//   included <name>          (only when the header is included through the folders)
//   left-out <line> <reason> (each enumeration left out)
//   unreadable <line> <why>  (an enum the scan could not read: no enumeration follows)
//   enumeration <line> <enumerators> [<scope>]
//   <line> <name> [<column> <expression>]   (each enumerator; for constants, the
//                                           expression and its column)
std::string listText(const EnumerationList& list);

// Throws std::runtime_error, naming `name`, when the text is not such a list.
EnumerationList readList(dostext::ByteSource& source, const std::string& name);

}  // namespace constgen_probe
