#include "dos_writer.h"

#include <cstring>

namespace dostext {

DosWriter::DosWriter(ByteSink& sink, char* buffer, std::size_t capacity)
    : sink_(sink), buffer_(buffer), capacity_(capacity) {}

void DosWriter::write(std::string_view text) {
    if (text.empty()) {
        return;  // an empty view may carry no pointer at all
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
