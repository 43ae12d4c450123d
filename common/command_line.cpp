/*
 * Passes the program's arguments on to the host layer and returns its list unchanged.
 */
#include "command_line.h"

#include "host.h"

namespace dostext {

std::optional<std::vector<std::string>> commandLineArguments(int argc, char* argv[]) {
    return host::commandLineArguments(argc, argv);
}

}  // namespace dostext
