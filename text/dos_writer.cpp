#include "dos_writer.h"

#include <cstring>

#include "text_limits.h"

namespace dostext {

DosWriter::DosWriter(ByteSink& sink, char* buffer, std::size_t capacity)
    : sink_(sink), buffer_(buffer), capacity_(capacity) {}

void DosWriter::write(std::string_view text) {
    if (text.empty()) {
        return;  // an empty view may carry no pointer at all
    }
    if (text.size() <= kShortText && capacity_ - used_ >= 2 * text.size()) {
        // Room even if every byte were a line feed.
        char* out = buffer_ + used_;
        for (char c : text) {
            if (c == '\n') {
                *out++ = '\r';
            }
            *out++ = c;
        }
        used_ = static_cast<std::size_t>(out - buffer_);
        return;
    }
    while (const void* found = std::memchr(text.data(), '\n', text.size())) {
        auto length = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        put(text.data(), length);
        endLine();
        text.remove_prefix(length + 1);
    }
    put(text.data(), text.size());
}

void DosWriter::flush() {
    if (used_ > 0) {
        // Cleared first: after a failed write the bytes are not sent twice.
        std::size_t size = used_;
        used_ = 0;
        sink_.write(buffer_, size);
    }
}

void DosWriter::writeLongLine(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        put(part.data(), part.size());
    }
    endLine();
}

void DosWriter::put(const char* bytes, std::size_t size) {
    if (size == 0) {
        return;
    }
    if (size > capacity_ - used_) {
        flush();
        if (size >= capacity_) {
            sink_.write(bytes, size);
            return;
        }
    }
    std::memcpy(buffer_ + used_, bytes, size);
    used_ += size;
}

}  // namespace dostext
