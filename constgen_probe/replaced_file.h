// A file written under another name and put in place of its own only when
// its bytes differ from those it holds, so that a build tool sees no change
// where there is none. Every file the steps write goes through it.
#pragma once

#include <string>

#include "byte_stream.h"
#include "system_file.h"

namespace constgen_probe {

class ReplacedFile {
public:
    // Throws FileError when the temporary file beside `name` can't be made.
    explicit ReplacedFile(std::string name);
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;
    // Without commit(), the temporary file goes and `name` is left alone.
    ~ReplacedFile();

    dostext::ByteSink& sink() { return sink_; }
    // Closes the temporary file (checked) and puts it in place, unless the
    // bytes are those `name` holds (and `always` is false). Throws FileError.
    void commit(bool always = false);

private:
    std::string name_;
    std::string temporary_;
    host::SystemFile file_;
    host::FileSink sink_;
    bool committed_ = false;
};

// Writes `bytes` as they are, unless the file holds them already.
void writeIfChanged(const std::string& name, const std::string& bytes);

// Writes `bytes` under another name and puts it in place, whatever the file
// held: for a step's first output, whose time a build tool without restat
// (make) compares.
void writeReplacing(const std::string& name, const std::string& bytes);

// An empty file of that name with the time of now, whatever it was: a stamp
// that a build tool compares by time. Throws FileError.
void writeFresh(const std::string& name);

}  // namespace constgen_probe
