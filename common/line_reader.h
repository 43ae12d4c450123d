// Whole lines of a DOS text file, of any length.
#pragma once

#include <string>
#include <string_view>

#include "dos_reader.h"

namespace dostext {

class LineReader {
public:
    explicit LineReader(DosReader& reader) : reader_(reader) {}

    // Stores the next line, without its line feed, in `line` (valid until the
    // next call). Returns false when the end of the data is met before a
    // single byte: after a last line that ends with a line feed, it is this
    // following call that finds nothing, and an empty input has no line.
    bool next(std::string_view& line);

private:
    DosReader& reader_;
    std::string longLine_;  // a line that did not fit in one buffered block
};

}  // namespace dostext
