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

    // Clean text read and not yet consumed; valid until the next fill().
    std::string_view buffered() const { return {buffer_ + begin_, end_ - begin_}; }
    void consume(std::size_t count) {
        if (count > 0) {
            begin_ += count;
            lineStart_ = buffer_[begin_ - 1] == '\n';
        }
    }

    // Moves what is still buffered to the front and reads more text behind
    // it. Returns false when nothing new came because the end of the data (or
    // a Ctrl-Z) was met. Throws std::logic_error when buffered() fills the
    // whole buffer (there is no room to read into), and FileError on a read
    // error; neither is ever taken for the end of the data.
    bool fill();

    // True once the end of the data has been met: nothing will come behind
    // what is buffered. Like a stream's end-of-file flag it is set lazily, by
    // the read that runs into the end, not by the one that delivers the last
    // byte.
    bool atEnd() const { return ended_; }

    // Consumes the clean text up to the start of the next line that begins
    // with `literal` (dos_reader_search.cpp) and returns true, that line then at
    // the front of buffered(); or consumes everything and returns false when
    // the data ends first. A line "begins" where the text consumed so far
    // ends with a line feed, or nothing was consumed yet. `literal` holds at
    // least two bytes and fewer than the buffer, and no line feed or carriage
    // return.
    //
    // Faster than reading the lines: text that cannot hold the literal is
    // passed over without being cleaned.
    bool skipToLineStartingWith(std::string_view literal);

private:
    // Reads behind the buffered text like fill(), Ctrl-Z applied, but leaves
    // the carriage returns of the new text in place, from raw_ on.
    bool fillRaw();
    void dropPendingCarriageReturns();
    std::size_t passableRawText(std::string_view literal) const;

    ByteSource& source_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // [raw_, end_) may still hold carriage returns; only ever inside
    // skipToLineStartingWith(), which cleans it before returning.
    std::size_t raw_ = 0;
    bool lineStart_ = true;  // the text consumed so far ends a line
    bool ended_ = false;
};

}  // namespace dostext
