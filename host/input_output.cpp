#include "input_output.h"

#include "file_error.h"

namespace host {

InputOutput openInputAndOutput(const std::string& inputName, const std::string& outputName) {
    InputOutput files;
    files.input = openForReading(inputName);
    // What the input name stood for before the output was opened, which may
    // create a file through that very name or a link: the open input, or, if
    // it could not be opened (a write-only file), what the name named then.
    // A name that named nothing is never the output.
    const FileIdentity input = files.input.isOpen() ? identify(files.input) : identify(inputName);
    files.output = openForWriting(outputName);
    if (files.output.isOpen()) {
        files.sameFile = isSameRegularFile(input, identify(files.output));
        if (!files.sameFile) {
            if (int error = truncateFile(files.output)) {
                throw FileError(outputName, error);
            }
        }
    }
    return files;
}

}  // namespace host
