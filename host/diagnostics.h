// Diagnostics on standard error, one DOS text line each: "PROGRAM: MESSAGE".
#pragma once

#include <string_view>

namespace host {

// Writes the line; a failure to write it is ignored, since there is nowhere
// left to report it.
void printDiagnostic(std::string_view program, std::string_view message);

}  // namespace host
