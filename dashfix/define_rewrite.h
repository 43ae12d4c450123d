// The heart of DASHFIX, free of files and arguments.
#pragma once

#include "dos_reader.h"
#include "dos_writer.h"

namespace dashfix {

// Copies `in` to `out` line by line, turning the first "-define" of each line
// into "#define". Every line goes out with a line end and a flush as soon as
// it is complete; the text behind the last line feed (empty when the input
// ends with one, or is empty) is a last line of its own. Lines of any length
// pass through the fixed buffers of `in` and `out`.
void rewriteDefines(dostext::DosReader& in, dostext::DosWriter& out);

}  // namespace dashfix
