// Writing a DOS text file: every line feed is stored as carriage return and
// line feed, every other byte as it is, and nothing is added at the end.
//
// Output collects in a caller's fixed buffer and goes to the sink when the
// buffer is full or on flush(), so the caller decides how often the system is
// called: once per line, or once per block.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "byte_stream.h"

namespace dostext {

class DosWriter {
public:
    // `capacity` must be at least 2 bytes.
    DosWriter(ByteSink& sink, char* buffer, std::size_t capacity);

    void write(std::string_view text);
    void endLine() { put("\r\n", 2); }
    // The parts (string views), one after another, and a line end, for
    // callers that know that no part holds a line feed: they are copied
    // without a search, inline, for the many short lines of a header.
    template <class... Parts>
    void writeLine(const Parts&... parts) {
        const std::size_t size = (parts.size() + ... + 2);
        if (size > capacity_ - used_) {
            flush();
            if (size > capacity_) {
                writeLongLine({parts...});
                return;
            }
        }
        char* out = buffer_ + used_;
        ((out = copyPart(out, parts)), ...);
        out[0] = '\r';
        out[1] = '\n';
        used_ += size;
    }
    // Hands everything buffered to the sink (nothing when it is empty).
    // Nothing is flushed implicitly at destruction: an error must be seen.
    void flush();

private:
    // A loop, not memcpy: parts are a few bytes, where a call costs more than
    // the copy.
    static char* copyPart(char* out, std::string_view part) {
        for (char c : part) {
            *out++ = c;
        }
        return out;
    }
    // A line longer than the whole buffer, through put().
    void writeLongLine(std::initializer_list<std::string_view> parts);
    void put(const char* bytes, std::size_t size);

    ByteSink& sink_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

}  // namespace dostext
