// Whole lines of a DOS text file, of any length.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "dos_reader.h"

namespace dostext {

class LineReader {
public:
    explicit LineReader(DosReader& reader) : reader_(reader) {}

    // Stores the next line, without its line feed, in `line` (valid until the
    // next call). Returns false when the end of the data is met before a
    // single byte: after a last line that ends with a line feed, it is this
    // following call that finds nothing, and an empty input has no line.
    bool next(std::string_view& line) {
        // The common case, inline: the line lies whole in the buffer.
        const std::string_view data = reader_.buffered();
        if (const void* found = data.empty() ? nullptr : std::memchr(data.data(), '\n', data.size())) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            line = std::string_view(data.data(), length);
            reader_.consume(length + 1);
            return true;
        }
        return nextAcrossBlocks(line);
    }

private:
    bool nextAcrossBlocks(std::string_view& line);
    void append(std::string_view text);

    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    DosReader& reader_;
    // A line that did not fit in one buffered block. Grown with realloc, which
    // for large blocks remaps pages instead of copying them, so a line of
    // hundreds of megabytes never needs twice its size in memory.
    std::unique_ptr<char, Free> longLine_;
    std::size_t longSize_ = 0;
    std::size_t longCapacity_ = 0;
};

}  // namespace dostext
