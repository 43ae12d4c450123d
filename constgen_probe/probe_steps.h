// The steps of constgen-probe (see constgen-probe(1)), each a function of its
// operands, and their table, from which the program takes a call apart and
// makes its usage line.
//
//   prepare  the source that has the compiler read the header, the header's bytes
//            for constgen, and its stamp
//   values   finds the header's enumerations in the preprocessor's output (the
//            only scan), or lists the constants, and writes the source of their
//            values and the list of them
//   define   OUTPUT from the list and the compiled object: "#define NAME VALUE"
//   check    constgen's lines for the snapshot held against the same values
//
// Every file a step writes is replaced only when its bytes change. What the
// scan says of the header (enumerations left out, an enum it can't read,
// none at all) waits in the list for define or check: the compile between
// them has the first word on a header that does not compile. define and
// check also remove the stamp when the header changed while the build read
// it, so that the next build reads it again.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace constgen_probe {

using Operands = std::map<std::string, std::string>;

// A failure that is the input's, not the system's: its message says it all.
struct ProbeFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Operand {
    const char* name;
    bool required;
    bool written;  // removed when the step fails
    const char* shown = "FILE";
};

struct Step {
    const char* name;
    std::vector<Operand> operands;
    // Its status: 0 when done, else its answer (check's 1: constgen's lines
    // are wrong), with the lines that say why on standard error. Throws
    // ProbeFailure, host::FileError or std::bad_alloc when it fails.
    int (*run)(const Operands&);
    // The status of a step that failed: 1, but check's 2, "could not tell",
    // which is another answer than its 1.
    int failureStatus;
};

// In the order of the usage line.
const std::vector<Step>& steps();

}  // namespace constgen_probe
