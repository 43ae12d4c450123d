// The heart of CONSTGEN, free of files.
#pragma once

#include "dos_reader.h"
#include "dos_writer.h"

namespace constgen {

// Writes "#define TEXT N" for every member line of every enumeration in
// `in`. An enumeration opens on a line that is exactly "typedef enum {" and
// closes at a line whose first character is "}" (or at the end of the
// input); every line between is a member line, numbered from 0 in each
// block. The member text is the line up to its last comma, otherwise not
// parsed; a zero byte ends the text of its line. Output is left buffered in
// `out`: the caller flushes it.
void convertEnums(dostext::DosReader& in, dostext::DosWriter& out);

}  // namespace constgen
