// Opening a tool's input and output: the input first, then the output, both
// before either is tested, so the output is created or emptied even when the
// input can't be opened. The output is emptied only once it is known not to
// be the input itself, which would otherwise be lost before a byte was read.
#pragma once

#include <string>

#include "system_file.h"

namespace host {

struct InputOutput {
    SystemFile input;   // check isOpen() and openError()
    SystemFile output;  // check isOpen() and openError()
    // The output is the input under another name (or the same one): nothing
    // was emptied, and the caller must not write.
    bool sameFile = false;
};

// Throws FileError when the output can't be emptied.
InputOutput openInputAndOutput(const std::string& inputName, const std::string& outputName);

}  // namespace host
