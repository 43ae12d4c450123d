// The header's text as the compiler is given it: the text constgen reads
// (carriage returns dropped, nothing behind a Ctrl-Z), headed by a #line that
// gives the header's own name and lines to the compiler's messages and line
// markers. A byte order mark is dropped from its start, where the compiler
// would have skipped it.
#pragma once

#include <string>
#include <string_view>

#include "byte_stream.h"

namespace constgen_probe {

// Reads `header` once, in blocks, and writes its bytes as they are to
// `snapshot` (what constgen converts) and the copy to `copy`. Returns whether
// the compiler reads the header itself as the copy's text, so that it may
// include the header by its own name and a header including it again is
// seen as the same file (#pragma once): not when a Ctrl-Z, a carriage return
// that ends no line, or a name that an #include can't hold is in the way.
bool copyForCompiler(dostext::ByteSource& header, dostext::ByteSink& copy, dostext::ByteSink& snapshot,
                     std::string_view headerName);

struct HeaderCopy {
    std::string text;
    bool headerAsItIs;
};

// The same for a header in memory.
HeaderCopy copyForCompiler(std::string_view bytes, std::string_view headerName);

}  // namespace constgen_probe
