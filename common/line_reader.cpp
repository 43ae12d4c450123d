/*
 * Hands out each line as a view into the reader's buffer when it lies whole there, and gathers it
 * in longLine_ when it spans several fills.
 */
#include "line_reader.h"

#include <cstring>

namespace dostext {

bool LineReader::next(std::string_view& line) {
    longLine_.clear();
    bool started = false;
    for (;;) {
        std::string_view data = reader_.buffered();
        if (const void* found = std::memchr(data.data(), '\n', data.size())) {
            auto length = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            if (started) {
                longLine_.append(data.data(), length);
                line = longLine_;
            } else {
                // The common case: the line lies whole in the buffer.
                line = data.substr(0, length);
            }
            reader_.consume(length + 1);
            return true;
        }
        if (!data.empty()) {
            // Copied and consumed before fill(), which then finds an empty buffer and has room
            // however long the line is.
            longLine_.append(data);
            reader_.consume(data.size());
            started = true;
        }
        if (!reader_.fill()) {
            line = longLine_;
            // A last line without a line feed still counts: a final "ab" gives true once, then
            // false.
            return started;
        }
    }
}

}  // namespace dostext
