// DASHFIX in-file out-file: copies a DOS text file, turning the first
// "-define" of every line into "#define".
//
// Exit status: 0 after a complete copy; 1 for a wrong argument count (with
// the usage line), a file that can't be opened (silently, as the tool always
// has), input and output being the same file, or a read or write error (each
// with one line on standard error).
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "define_rewrite.h"
#include "diagnostics.h"
#include "dos_reader.h"
#include "dos_writer.h"
#include "file_error.h"
#include "input_output.h"
#include "system_file.h"
#include "text_limits.h"

namespace {

constexpr const char* kProgram = "dashfix";

void Usage() {
    char buff[64];
    dostext::FileSink standardOutput(dostext::kStandardOutput, "standard output");
    dostext::DosWriter out(standardOutput, buff, sizeof buff);
    out.write("Usage: DASHFIX in-file out-file\n");
    out.flush();
}

int copyFile(const std::string& inName, const std::string& outName) {
    dostext::InputOutput files = dostext::openInputAndOutput(inName, outName);
    dostext::SystemFile& inFile = files.input;
    dostext::SystemFile& outFile = files.output;
    if (files.sameFile) {
        dostext::printDiagnostic(kProgram, inName + " and " + outName + " are the same file");
        return 1;
    }
    if (!inFile.isOpen() || !outFile.isOpen()) {
        return 1;  // silently, as the tool always has
    }

    static char inBuff[dostext::kBlockSize];
    static char outBuff[dostext::kBlockSize];
    dostext::FileSource source(inFile.descriptor(), inName);
    dostext::FileSink sink(outFile.descriptor(), outName);
    dostext::DosReader in(source, inBuff, sizeof inBuff);
    dostext::DosWriter out(sink, outBuff, sizeof outBuff);
    dashfix::rewriteDefines(in, out);

    if (int error = outFile.close()) {
        throw dostext::FileError(outName, error);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int ret = 1;
    try {
        std::optional<std::vector<std::string>> arguments = dostext::commandLineArguments(argc, argv);
        if (!arguments) {
            dostext::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return ret;
        }
        if (arguments->size() != 2) {
            Usage();
            return ret;
        }
        ret = copyFile((*arguments)[0], (*arguments)[1]);
    } catch (const dostext::FileError& error) {
        dostext::printDiagnostic(kProgram, error.what());
        ret = 1;
    }
    return ret;
}
