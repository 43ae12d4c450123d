/*
 * Opens both files and empties the output only once it is known not to be the input, so converting
 * a file onto itself leaves its contents intact.
 */
#include "input_output.h"

#include "file_error.h"

namespace dostext {

InputOutput openInputAndOutput(const std::string& inputName, const std::string& outputName) {
    InputOutput files;
    files.input = openForReading(inputName);
    files.output = openForWriting(outputName);
    if (files.output.isOpen()) {
        files.sameFile = isSameRegularFile(identify(inputName), identify(files.output));
        if (!files.sameFile) {
            if (int error = truncateFile(files.output)) {
                throw FileError(outputName, error);
            }
        }
    }
    return files;
}

}  // namespace dostext
