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
    host::FileSink standardOutput(host::kStandardOutput, "standard output");
    dostext::DosWriter out(standardOutput, buff, sizeof buff);
    out.write("Usage: DASHFIX in-file out-file\n");
    out.flush();
}

int copyFile(const std::string& inName, const std::string& outName) {
    host::InputOutput files = host::openInputAndOutput(inName, outName);
    host::SystemFile& inFile = files.input;
    host::SystemFile& outFile = files.output;
    if (files.sameFile) {
        host::printDiagnostic(kProgram, inName + " and " + outName + " are the same file");
        return 1;
    }
    if (!inFile.isOpen() || !outFile.isOpen()) {
        return 1;  // silently, as the tool always has
    }

    static char inBuff[dostext::kBlockSize];
    static char outBuff[dostext::kBlockSize];
    host::FileSource source(inFile.descriptor(), inName);
    host::FileSink sink(outFile.descriptor(), outName);
    dostext::DosReader in(source, inBuff, sizeof inBuff);
    dostext::DosWriter out(sink, outBuff, sizeof outBuff);
    dashfix::rewriteDefines(in, out);

    if (int error = outFile.close()) {
        throw host::FileError(outName, error);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int ret = 1;
    try {
        std::optional<std::vector<std::string>> arguments = host::commandLineArguments(argc, argv);
        if (!arguments) {
            host::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return ret;
        }
        if (arguments->size() != 2) {
            Usage();
            return ret;
        }
        ret = copyFile((*arguments)[0], (*arguments)[1]);
    } catch (const host::FileError& error) {
        host::printDiagnostic(kProgram, error.what());
        ret = 1;
    }
    return ret;
}
