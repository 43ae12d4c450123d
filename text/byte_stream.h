// The two ends of a byte stream, kept abstract so that the conversions can run
// on files, pipes or memory alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

// Bytes kept in memory, as a sink.
class StringSink : public ByteSink {
public:
    void write(const char* data, std::size_t size) override { bytes.append(data, size); }
    std::string bytes;
};

// Hands on the bytes of `source` as they are read, and a copy of each block
// to `copy`, before the reader sees it.
class TeeSource : public ByteSource {
public:
    TeeSource(ByteSource& source, ByteSink& copy) : source_(source), copy_(copy) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = source_.read(buffer, capacity);
        copy_.write(buffer, count);
        return count;
    }

private:
    ByteSource& source_;
    ByteSink& copy_;
};

// Reads `source` to its end, handing every byte to `sink`; stops and returns
// false once more than `limit` bytes have come.
inline bool drain(ByteSource& source, ByteSink& sink, std::uint64_t limit = UINT64_MAX) {
    char block[16384];
    std::uint64_t total = 0;
    while (std::size_t count = source.read(block, sizeof block)) {
        total += count;
        if (total > limit) {
            return false;
        }
        sink.write(block, count);
    }
    return true;
}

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
