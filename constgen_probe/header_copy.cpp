/*
 * Makes the compiler's copy of a header and an exact snapshot of it in a single pass. Each block
 * goes to the snapshot as it is read, before the reader cleans it for the copy, and is watched on
 * the way for bytes that make the two differ in meaning. The verdict is taken last, after the
 * source is drained, since bytes still to come can change it.
 */
#include "header_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compiled_values.h"
#include "dos_reader.h"
#include "text_limits.h"

namespace constgen_probe {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Hands the header's bytes to the reader and to the snapshot, noting what
// the compiler would read otherwise than constgen.
class WatchedSource : public dostext::ByteSource {
public:
    WatchedSource(dostext::ByteSource& header, dostext::ByteSink& snapshot) : header_(header), snapshot_(snapshot) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t count = header_.read(buffer, capacity);
        snapshot_.write(buffer, count);
        for (std::size_t i = 0; i < count; ++i) {
            // The flag outlives the call, so a pair cut between blocks ("a\r", then "\nb") still
            // counts as a line's end. In "\r\r\n" the second carriage return follows the first and
            // sets readOtherwise_.
            if ((afterCarriageReturn_ && buffer[i] != '\n') || buffer[i] == '\x1a') {
                readOtherwise_ = true;
            }
            afterCarriageReturn_ = buffer[i] == '\r';
        }
        return count;
    }

    // A carriage return as the very last byte has no successor to judge it by, so it is counted
    // here.
    bool readOtherwise() const { return readOtherwise_ || afterCarriageReturn_; }

private:
    dostext::ByteSource& header_;
    dostext::ByteSink& snapshot_;
    bool afterCarriageReturn_ = false;
    bool readOtherwise_ = false;
};

class StringSink : public dostext::ByteSink {
public:
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;
};

}  // namespace

bool copyForCompiler(dostext::ByteSource& header, dostext::ByteSink& copy, dostext::ByteSink& snapshot,
                     std::string_view headerName) {
    const std::string line = "#line 1 " + quotedForC(headerName) + "\n";
    copy.write(line.data(), line.size());
    WatchedSource source(header, snapshot);
    std::vector<char> buffer(dostext::kBlockSize);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    bool first = true;
    while (reader.fill() || !reader.buffered().empty()) {
        std::string_view clean = reader.buffered();
        // Nothing is consumed here, so the next fill adds to these bytes. A header of one or two
        // bytes gets past this once the reader is at its end.
        if (first && clean.size() < kByteOrderMark.size() && !reader.atEnd()) {
            continue;  // the mark may still be cut
        }
        if (first && clean.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            clean.remove_prefix(kByteOrderMark.size());
        }
        first = false;
        copy.write(clean.data(), clean.size());
        // The buffered size, not clean's: clean may be three bytes shorter when the mark was
        // removed.
        reader.consume(reader.buffered().size());
    }
    // Behind a Ctrl-Z the reader reads no more: the snapshot takes the rest.
    while (source.read(buffer.data(), buffer.size()) > 0) {
    }
    bool nameFits = headerName.find_first_of("\"\n\r") == std::string_view::npos;
    return nameFits && !source.readOtherwise();
}

HeaderCopy copyForCompiler(std::string_view bytes, std::string_view headerName) {
    dostext::MemorySource source(bytes);
    StringSink copy;
    dostext::DiscardingSink snapshot;
    bool headerAsItIs = copyForCompiler(source, copy, snapshot, headerName);
    return {std::move(copy.text), headerAsItIs};
}

}  // namespace constgen_probe
