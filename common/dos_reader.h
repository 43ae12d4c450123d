// Reading a DOS text file: every carriage return is dropped wherever it
// stands, and a Ctrl-Z ends the data for good (nothing behind it is delivered,
// and the source is not read again).
//
// The reader is a window on a caller's fixed buffer: buffered() shows the
// cleaned text read so far and not yet consumed, fill() reads more behind it.
// Memory therefore stays at the buffer's size whatever the line lengths.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_stream.h"

namespace dostext {

class DosReader {
public:
    // `capacity` must be at least 16 bytes.
    DosReader(ByteSource& source, char* buffer, std::size_t capacity);

    // Text read and not yet consumed; valid until the next fill(). Cleaned,
    // unless carriageReturnsPending() (see Cleaning::Later).
    std::string_view buffered() const { return {buffer_ + begin_, end_ - begin_}; }
    void consume(std::size_t count);

    enum class Cleaning {
        Now,
        // The new text keeps its carriage returns until
        // dropPendingCarriageReturns() or the next fill(Cleaning::Now), so
        // that a reader that skips most of a file need not move it byte by
        // byte first. Ctrl-Z still ends the data.
        Later,
    };

    // Moves what is still buffered to the front and reads more text behind
    // it. Returns false when nothing new came because the end of the data (or
    // a Ctrl-Z) was met. Needs room: buffered() must be shorter than the
    // buffer. Throws FileError on a read error, which is never taken for the
    // end of the data.
    bool fill(Cleaning cleaning = Cleaning::Now);

    // Whether buffered() may still hold carriage returns, and the call that
    // drops them.
    bool carriageReturnsPending() const { return raw_ < end_; }
    void dropPendingCarriageReturns();

    // True once the end of the data has been met: nothing will come behind
    // what is buffered. Like a stream's end-of-file flag it is set lazily, by
    // the read that runs into the end, not by the one that delivers the last
    // byte.
    bool atEnd() const { return ended_; }

private:
    ByteSource& source_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t raw_ = 0;  // [raw_, end_) may hold carriage returns
    bool ended_ = false;
};

}  // namespace dostext
