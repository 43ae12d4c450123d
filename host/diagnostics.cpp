#include "diagnostics.h"

#include "dos_writer.h"
#include "file_error.h"
#include "system_file.h"

namespace host {

void printDiagnostic(std::string_view program, std::string_view message) {
    try {
        char buffer[512];
        FileSink sink(kStandardError, "standard error");
        dostext::DosWriter writer(sink, buffer, sizeof buffer);
        writer.write(program);
        writer.write(": ");
        writer.write(message);
        writer.endLine();
        writer.flush();
    } catch (const FileError&) {
        // Nothing to be done: this was the channel for reporting.
    }
}

}  // namespace host
