// CONSTGEN: turns every "typedef enum {" block of "import.o" in the current
// directory into numbered "#define" lines in "import.i". Arguments are
// ignored.
//
// Exit status: 0 after a complete run; 1, with one line on standard error,
// when a file can't be opened, read or written (the final flush and close
// included), or when "import.i" is "import.o" itself.
#include <new>
#include <string>

#include "diagnostics.h"
#include "dos_reader.h"
#include "dos_writer.h"
#include "enum_constants.h"
#include "file_error.h"
#include "input_output.h"
#include "system_file.h"
#include "text_limits.h"

namespace {

constexpr const char* kProgram = "constgen";
constexpr const char* kInputName = "import.o";
constexpr const char* kOutputName = "import.i";

int convert() {
    host::InputOutput files = host::openInputAndOutput(kInputName, kOutputName);
    if (files.sameFile) {
        host::printDiagnostic(kProgram, std::string(kInputName) + " and " + kOutputName + " are the same file");
        return 1;
    }
    if (!files.input.isOpen()) {
        throw host::FileError(kInputName, files.input.openError());
    }
    if (!files.output.isOpen()) {
        throw host::FileError(kOutputName, files.output.openError());
    }

    static char inBuffer[dostext::kBlockSize];
    static char outBuffer[dostext::kBlockSize];
    host::FileSource source(files.input.descriptor(), kInputName);
    host::FileSink sink(files.output.descriptor(), kOutputName);
    dostext::DosReader reader(source, inBuffer, sizeof inBuffer);
    dostext::DosWriter out(sink, outBuffer, sizeof outBuffer);
    constgen::convertEnums(reader, out);

    out.flush();
    if (int error = files.output.close()) {
        throw host::FileError(kOutputName, error);
    }
    return 0;
}

}  // namespace

int main() {
    try {
        return convert();
    } catch (const host::FileError& error) {
        host::printDiagnostic(kProgram, error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // A member line longer than the memory can hold.
        host::printDiagnostic(kProgram, "out of memory");
        return 1;
    }
}
