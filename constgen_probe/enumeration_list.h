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
    std::vector<Enumeration> enumerations;  // scope left empty: only the scan's compile needs it

    std::size_t enumeratorCount() const;
};

// One line a record, names in UTF-8:
//   dosdefine-enumerations 2
//   identity <decimal>
//   lines <file name>
//   language c|c++
//   enumeration <line> <enumerators>
//   <line> <name>            (each enumerator)
std::string listText(const EnumerationList& list);

// Throws std::runtime_error, naming `name`, when the text is not such a list.
EnumerationList readList(dostext::ByteSource& source, const std::string& name);

}  // namespace constgen_probe
