// Streams in memory, so that the conversions are tested without files, and
// the block boundaries a reader sees are chosen by the test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"
#include "dos_reader.h"
#include "dos_writer.h"

namespace testsupport {

// Delivers its chunks one read at a time (a chunk larger than the reader's
// room is split), then the end of the data, or a failure when `failAtEnd`.
class ChunkedSource : public dostext::ByteSource {
public:
    explicit ChunkedSource(std::vector<std::string> chunks, bool failAtEnd = false);
    // The whole text cut into chunks of `chunkSize` bytes, without a copy:
    // `text` must outlive the source (the exhaustive tests make millions).
    static ChunkedSource cut(const std::string& text, std::size_t chunkSize);
    static ChunkedSource cut(std::string&& text, std::size_t chunkSize) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;
    // How many reads were made, the one that found the end included.
    int reads() const { return reads_; }

private:
    ChunkedSource(std::string_view text, std::size_t chunkSize)
        : text_(text), chunkSize_(chunkSize), failAtEnd_(false) {}

    std::vector<std::string> chunks_;
    std::size_t chunk_ = 0;
    std::size_t offset_ = 0;
    std::string_view text_;  // with chunkSize_, instead of chunks_
    std::size_t chunkSize_ = 0;
    bool failAtEnd_;
    int reads_ = 0;
};

// Keeps every write apart, so that tests see how output was handed on.
class RecordingSink : public dostext::ByteSink {
public:
    void write(const char* data, std::size_t size) override { writes.emplace_back(data, size); }
    std::string joined() const;

    std::vector<std::string> writes;
};

// Every line `source` holds, read through a LineReader over a buffer of
// `capacity` bytes.
std::vector<std::string> readAllLines(dostext::ByteSource& source, std::size_t capacity);

// Collects everything written into one string.
class StringSink : public dostext::ByteSink {
public:
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;
};

// What `convert(reader, writer)` writes for the text of `source`, read and
// written through buffers of the given sizes.
template <class Convert>
std::string runConversion(dostext::ByteSource& source, std::size_t readerCapacity, std::size_t writerCapacity,
                          Convert convert) {
    StringSink sink;
    std::vector<char> inBuffer(readerCapacity);
    std::vector<char> outBuffer(writerCapacity);
    dostext::DosReader in(source, inBuffer.data(), inBuffer.size());
    dostext::DosWriter out(sink, outBuffer.data(), outBuffer.size());
    convert(in, out);
    out.flush();
    return sink.text;
}

// Fails like a full disk once `capacity` bytes have been taken.
class FullSink : public dostext::ByteSink {
public:
    explicit FullSink(std::size_t capacity) : capacity_(capacity) {}
    void write(const char* data, std::size_t size) override;

private:
    std::size_t capacity_;
};

}  // namespace testsupport
