// constgen-probe: the steps of the build rules that take enumerators' values
// from the build's compiler, which compiles between them and runs nothing it
// builds (see constgen-probe(1) and probe_steps.h). This is the program: the
// call taken apart by the steps' table, the step run, and its failure told
// in one line, with the files it writes removed.
//
// Exit status: the step's own (0 on success; check: 1 when constgen's lines
// are wrong, warnings only are 0); when it fails, 1, but 2 for check, which
// could not tell (a file, a header saved while the build read it).
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "diagnostics.h"
#include "file_error.h"
#include "probe_steps.h"
#include "system_file.h"

namespace {

using constgen_probe::Operand;
using constgen_probe::Operands;
using constgen_probe::Step;
using constgen_probe::steps;

constexpr const char* kProgram = "constgen-probe";

std::string usage() {
    std::string text = "usage: constgen-probe";
    const char* separator = " ";
    for (const Step& step : steps()) {
        text += separator + std::string(step.name);
        for (const Operand& operand : step.operands) {
            std::string word = std::string(" --") + operand.name + " " + operand.shown;
            text += operand.required ? word : " [" + word.substr(1) + "]";
        }
        separator = " | ";
    }
    return text;
}

// The step and its operands, each given once as "--NAME VALUE"; null when
// the words are no such call.
const Step* parsed(const std::vector<std::string>& words, Operands& operands) {
    if (words.empty()) {
        return nullptr;
    }
    for (const Step& step : steps()) {
        if (words[0] != step.name) {
            continue;
        }
        for (std::size_t i = 1; i < words.size(); i += 2) {
            const std::string& word = words[i];
            bool known = false;
            for (const Operand& operand : step.operands) {
                known = known || word == std::string("--") + operand.name;
            }
            if (!known || i + 1 == words.size() || !operands.emplace(word.substr(2), words[i + 1]).second) {
                return nullptr;
            }
        }
        for (const Operand& operand : step.operands) {
            if (operand.required && operands.count(operand.name) == 0) {
                return nullptr;
            }
        }
        return &step;
    }
    return nullptr;
}

void removeWritten(const Step& step, const Operands& operands) {
    for (const Operand& operand : step.operands) {
        if (operand.written && operands.count(operand.name) > 0) {
            host::removeFile(operands.at(operand.name));
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const Step* step = nullptr;
    Operands operands;
    try {
        std::optional<std::vector<std::string>> given = host::commandLineArguments(argc, argv);
        if (!given) {
            host::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return 1;
        }
        step = parsed(*given, operands);
        if (step == nullptr) {
            host::printDiagnostic(kProgram, usage());
            return 1;
        }
        int status = step->run(operands);
        if (status != 0) {
            removeWritten(*step, operands);
        }
        return status;
    } catch (const constgen_probe::ProbeFailure& failure) {
        host::printDiagnostic(kProgram, failure.what());
    } catch (const host::FileError& error) {
        host::printDiagnostic(kProgram, error.what());
    } catch (const std::bad_alloc&) {
        host::printDiagnostic(kProgram, "out of memory");
    }
    if (step != nullptr) {
        removeWritten(*step, operands);
    }
    return step != nullptr ? step->failureStatus : 1;
}
