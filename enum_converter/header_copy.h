// The header's text as the compiler is given it: the text constgen reads
// (carriage returns dropped, nothing behind a Ctrl-Z), headed by a #line that
// gives the header's own name and lines to the compiler's messages and line
// markers. A byte order mark is dropped from its start, where the compiler
// would have skipped it.
#pragma once

#include <string>
#include <string_view>

namespace constgen {

struct HeaderCopy {
    std::string text;
    // The compiler reads the header itself as this text: it may include the
    // header by its own name, so that a header including it again is seen
    // as the same file (#pragma once). Not when a Ctrl-Z, a carriage return
    // that ends no line, or a name that an #include can't hold is in the way.
    bool headerAsItIs;
};

HeaderCopy copyForCompiler(std::string_view bytes, std::string_view headerName);

}  // namespace constgen
