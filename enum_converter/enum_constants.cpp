#include "enum_constants.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "line_reader.h"

namespace constgen {

namespace {

constexpr std::string_view kOpening = "typedef enum {";
constexpr std::size_t kBrace = kOpening.size() - 1;  // where the brace stands in it

// Consumes the input up to and including the next opening line; false when
// the data ends first. `lineStart` tells whether the last byte consumed ended
// a line (or nothing was consumed yet), and is kept up to date.
//
// Most of a file lies outside enumerations, so it is scanned block by block
// for the brace rather than split into lines: an opening line is a brace
// preceded by "typedef enum " at the start of a line and followed by the end
// of the line (or a zero byte, which ends the line's text).
bool skipToOpening(dostext::DosReader& in, dostext::LineReader& lines, bool& lineStart) {
    for (;;) {
        std::string_view data = in.buffered();
        // An opening may begin in the last bytes: they wait for the next block.
        std::size_t keepFrom = in.atEnd() ? data.size() : data.size() - std::min(data.size(), kBrace);
        for (std::size_t from = kBrace; from < data.size();) {
            const void* hit = std::memchr(data.data() + from, '{', data.size() - from);
            if (hit == nullptr) {
                break;
            }
            auto brace = static_cast<std::size_t>(static_cast<const char*>(hit) - data.data());
            std::size_t start = brace - kBrace;
            from = brace + 1;
            bool startsLine = start == 0 ? lineStart : data[start - 1] == '\n';
            if (!startsLine || data.compare(start, kBrace, kOpening.substr(0, kBrace)) != 0) {
                continue;
            }
            if (brace + 1 == data.size()) {
                if (in.atEnd()) {
                    in.consume(data.size());  // the last line of the input
                    return true;
                }
                keepFrom = start;  // the byte that decides is not read yet
                break;
            }
            char next = data[brace + 1];
            if (next == '\n') {
                in.consume(brace + 2);
                lineStart = true;
                return true;
            }
            if (next == '\0') {
                in.consume(brace + 1);
                std::string_view ignored;
                lines.next(ignored);  // the rest of the line plays no part
                lineStart = true;
                return true;
            }
        }
        if (keepFrom > 0) {
            lineStart = data[keepFrom - 1] == '\n';
            in.consume(keepFrom);
        }
        if (!in.fill() && in.buffered().empty()) {
            return false;
        }
    }
}

// A zero byte ends the text of a line, as it always has in these files.
std::string_view textOf(std::string_view line) { return line.substr(0, line.find('\0')); }

void writeMember(std::string_view text, std::uint64_t number, dostext::DosWriter& out) {
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.write("#define ");
    out.write(text);
    out.write(" ");
    out.write(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
    out.endLine();
}

}  // namespace

void convertEnums(dostext::DosReader& in, dostext::DosWriter& out) {
    dostext::LineReader lines(in);
    bool lineStart = true;
    while (skipToOpening(in, lines, lineStart)) {
        // Counts on past 65,535: a 16-bit counter wrapped and repeated values.
        std::uint64_t number = 0;
        std::string_view line;
        while (lines.next(line)) {
            std::string_view text = textOf(line);
            if (!text.empty() && text.front() == '}') {
                break;
            }
            writeMember(text.substr(0, text.rfind(',')), number, out);
            ++number;
        }
        // Every line was read up to its line feed (or the end): the next
        // byte starts a line.
    }
}

}  // namespace constgen
