// The two ends of a byte stream, kept abstract so that the conversions can run
// on files, pipes or memory alike.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace dostext {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `capacity` bytes into `buffer`; returns how many, 0 only at
    // the end of the data. Throws FileError when the source fails.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Hands all `size` bytes on, or throws FileError.
    virtual void write(const char* data, std::size_t size) = 0;
};

// A sink that keeps nothing: for a copy nobody asked for.
class DiscardingSink : public ByteSink {
public:
    void write(const char* /*data*/, std::size_t /*size*/) override {}
};

// Bytes already in memory, as a source; the caller keeps them alive.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t count = capacity < bytes_.size() ? capacity : bytes_.size();
        std::memcpy(buffer, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
};

}  // namespace dostext
