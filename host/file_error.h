// The one way a failure of the system leaves a stream: the name of the file it
// concerns and the system's error number, kept for the diagnostic.
#pragma once

#include <exception>
#include <string>

namespace host {

class FileError : public std::exception {
public:
    FileError(std::string fileName, int errorNumber);

    const std::string& fileName() const { return fileName_; }
    int errorNumber() const { return errorNumber_; }
    // "NAME: REASON", the reason in the system's words.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string fileName_;
    int errorNumber_;
    std::string message_;
};

}  // namespace host
