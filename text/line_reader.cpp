/*
 * Gathers a line that spans several blocks: each buffered piece is copied to the heap before the
 * reader refills, because a refill overwrites the reader's buffer. The heap block is kept from
 * line to line, and only its size starts again at zero.
 */
#include "line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dostext {

void LineReader::append(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (text.size() > longCapacity_ - longSize_) {
        // With 16 bytes held and full, 3 more give max(32, 19) = 32.
        std::size_t capacity = std::max(2 * longCapacity_, longSize_ + text.size());
        void* grown = std::realloc(longLine_.get(), capacity);
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        (void)longLine_.release();
        // realloc has already disposed of the old block, so letting reset() free it would be a
        // double free.
        longLine_.reset(static_cast<char*>(grown));
        longCapacity_ = capacity;
    }
    std::memcpy(longLine_.get() + longSize_, text.data(), text.size());
    longSize_ += text.size();
}

bool LineReader::nextAcrossBlocks(std::string_view& line) {
    longSize_ = 0;
    bool started = false;
    for (;;) {
        std::string_view data = reader_.buffered();
        if (const void* found = std::memchr(data.data(), '\n', data.size())) {
            auto length = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            if (started) {
                append(data.substr(0, length));
                line = {longLine_.get(), longSize_};
            } else {
                line = data.substr(0, length);
            }
            reader_.consume(length + 1);
            return true;
        }
        if (!data.empty()) {
            append(data);
            reader_.consume(data.size());
            started = true;
        }
        if (!reader_.fill()) {
            // For "a\nb" the gathered "b" is still a line; with nothing gathered, started is
            // false.
            line = {longLine_.get(), longSize_};
            return started;
        }
    }
}

}  // namespace dostext
