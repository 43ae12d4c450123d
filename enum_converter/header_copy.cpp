/*
 * Runs the header's bytes through the same DosReader that the converter uses and gathers the
 * cleaned text behind a #line directive. BytesSource feeds the reader from memory, and each
 * buffer's worth is appended and then consumed, until nothing more arrives. The raw bytes are
 * checked separately, to tell whether the compiler would see the same text in the header itself.
 */
#include "header_copy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "byte_stream.h"
#include "constant_probe.h"
#include "dos_reader.h"

namespace constgen {

namespace {

class BytesSource : public dostext::ByteSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t count = std::min(capacity, bytes_.size());
        std::memcpy(buffer, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool compilerReadsTheSame(std::string_view bytes) {
    if (bytes.find('\x1a') != std::string_view::npos) {
        return false;
    }
    // "a\r\nb" passes; "a\rb" and a final "\r" do not.
    for (std::size_t at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1)) {
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n') {
            return false;
        }
    }
    return true;
}

}  // namespace

HeaderCopy copyForCompiler(std::string_view bytes, std::string_view headerName) {
    std::string text = "#line 1 " + quotedForC(headerName) + "\n";
    BytesSource source(bytes);
    std::vector<char> buffer(std::size_t{64} * 1024);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    bool first = true;
    while (reader.fill() || !reader.buffered().empty()) {
        std::string_view clean = reader.buffered();
        if (first && clean.size() < kByteOrderMark.size() && !reader.atEnd()) {
            continue;  // the mark may still be cut
        }
        if (first && clean.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            clean.remove_prefix(kByteOrderMark.size());
        }
        first = false;
        text.append(clean);
        // Takes the size from the reader, not from `clean`, which may be three bytes shorter once
        // the mark is cut off.
        reader.consume(reader.buffered().size());
    }
    bool nameFits = headerName.find_first_of("\"\n\r") == std::string_view::npos;
    return {std::move(text), nameFits && compilerReadsTheSame(bytes)};
}

}  // namespace constgen
