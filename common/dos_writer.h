// Writing a DOS text file: every line feed is stored as carriage return and
// line feed, every other byte as it is, and nothing is added at the end.
//
// Output collects in a caller's fixed buffer and goes to the sink when the
// buffer is full or on flush(), so the caller decides how often the system is
// called: once per line, or once per block.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_stream.h"

namespace dostext {

class DosWriter {
public:
    // `capacity` must be at least 2 bytes.
    DosWriter(ByteSink& sink, char* buffer, std::size_t capacity);

    void write(std::string_view text);
    void endLine() { put("\r\n", 2); }
    // Room for `size` more bytes in the buffer, flushing it first if need be,
    // for the caller to fill at once (each line feed already written as
    // CR LF): the pointer to the room, or null when `size` is larger than
    // the buffer. The bytes count as written.
    char* reserve(std::size_t size) {
        if (size > capacity_ - used_) {
            return reserveAfterFlush(size);
        }
        char* room = buffer_ + used_;
        used_ += size;
        return room;
    }
    // Hands everything buffered to the sink (nothing when it is empty).
    // Nothing is flushed implicitly at destruction: an error must be seen.
    void flush();

private:
    char* reserveAfterFlush(std::size_t size);
    void put(const char* bytes, std::size_t size);

    ByteSink& sink_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

}  // namespace dostext
