// constgen-probe LANGUAGE INPUT COPY PROBE: writes the source with which a
// build checks constgen's constants for INPUT against the compiler (see
// constant_probe.h). LANGUAGE is "c" or "c++". The build compiles PROBE; it
// is never run, so a cross build checks with the target's compiler.
//
// Exit status: 0 when both files were written; 1, with one line on standard
// error, for a wrong command line or a file that can't be opened, read or
// written.
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "constant_probe.h"
#include "diagnostics.h"
#include "dos_reader.h"
#include "file_error.h"
#include "system_file.h"
#include "text_limits.h"

namespace {

constexpr const char* kProgram = "constgen-probe";

dostext::SystemFile createEmpty(const std::string& name) {
    dostext::SystemFile file = dostext::openForWriting(name);
    if (!file.isOpen()) {
        throw dostext::FileError(name, file.openError());
    }
    if (int error = dostext::truncateFile(file)) {
        throw dostext::FileError(name, error);
    }
    return file;
}

void closeChecked(dostext::SystemFile& file, const std::string& name) {
    if (int error = file.close()) {
        throw dostext::FileError(name, error);
    }
}

int writeProbe(const std::vector<std::string>& arguments) {
    constgen::ProbeLanguage language = arguments[0] == "c" ? constgen::ProbeLanguage::C : constgen::ProbeLanguage::Cxx;
    const std::string& inputName = arguments[1];
    const std::string& copyName = arguments[2];
    const std::string& probeName = arguments[3];

    dostext::SystemFile input = dostext::openForReading(inputName);
    if (!input.isOpen()) {
        throw dostext::FileError(inputName, input.openError());
    }
    dostext::SystemFile copy = createEmpty(copyName);
    dostext::SystemFile probe = createEmpty(probeName);

    static char inBuffer[dostext::kBlockSize];
    dostext::FileSource source(input.descriptor(), inputName);
    dostext::DosReader reader(source, inBuffer, sizeof inBuffer);
    dostext::FileSink copySink(copy.descriptor(), copyName);
    dostext::FileSink probeSink(probe.descriptor(), probeName);
    constgen::writeConstantProbe(reader, copySink, probeSink, {inputName, copyName}, language);
    closeChecked(copy, copyName);
    closeChecked(probe, probeName);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        std::optional<std::vector<std::string>> arguments = dostext::commandLineArguments(argc, argv);
        if (!arguments) {
            dostext::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return 1;
        }
        if (arguments->size() != 4 || ((*arguments)[0] != "c" && (*arguments)[0] != "c++")) {
            dostext::printDiagnostic(kProgram, "usage: constgen-probe c|c++ INPUT COPY PROBE");
            return 1;
        }
        return writeProbe(*arguments);
    } catch (const dostext::FileError& error) {
        dostext::printDiagnostic(kProgram, error.what());
    } catch (const std::invalid_argument& error) {
        dostext::printDiagnostic(kProgram, error.what());
    } catch (const std::bad_alloc&) {
        dostext::printDiagnostic(kProgram, "out of memory");
    }
    return 1;
}
