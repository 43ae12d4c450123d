// The program's arguments, without its name, in UTF-8: on Windows taken from
// the UTF-16 command line rather than the narrow `argv`, which can't hold
// every name; elsewhere the bytes as given. Empty when an argument is not
// valid Unicode.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

std::optional<std::vector<std::string>> commandLineArguments(int argc, char* argv[]);

}  // namespace host
