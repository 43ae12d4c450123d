#include "enum_constants.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "line_reader.h"

namespace constgen {

namespace {

constexpr std::string_view kOpening = "typedef enum {";
constexpr std::size_t kBrace = kOpening.size() - 1;  // where the brace stands in it

// The next position, from `from` (at least kBrace) on, that holds a brace
// with a 't' kBrace bytes before it: where an opening line may end. Whole
// chunks are tested first in a loop without early exit, which the compiler
// turns into vector code; C files hold braces every few lines, so stopping at
// each one, as memchr would, costs more than this.
std::size_t findCandidate(std::string_view data, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    constexpr std::size_t kChunk = 64;
    for (; from + kChunk <= data.size(); from += kChunk) {
        unsigned char any = 0;
        for (std::size_t i = from; i < from + kChunk; ++i) {
            any |= static_cast<unsigned char>((bytes[i] == '{') & (bytes[i - kBrace] == 't'));
        }
        if (any != 0) {
            break;
        }
    }
    for (; from < data.size(); ++from) {
        if (bytes[from] == '{' && bytes[from - kBrace] == 't') {
            return from;
        }
    }
    return std::string_view::npos;
}

// Consumes the input up to and including the next opening line; false when
// the data ends first. `lineStart` tells whether the last byte consumed ended
// a line (or nothing was consumed yet), and is kept up to date.
//
// Most of a file lies outside enumerations, so it is scanned block by block
// rather than split into lines: an opening line is a brace preceded by
// "typedef enum " at the start of a line and followed by the end of the line
// (or a zero byte, which ends the line's text).
bool skipToOpening(dostext::DosReader& in, dostext::LineReader& lines, bool& lineStart) {
    for (;;) {
        std::string_view data = in.buffered();
        // An opening may begin in the last bytes: they wait for the next block.
        std::size_t keepFrom = in.atEnd() ? data.size() : data.size() - std::min(data.size(), kBrace);
        for (std::size_t from = kBrace; from < data.size();) {
            std::size_t brace = findCandidate(data, from);
            if (brace == std::string_view::npos) {
                break;
            }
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

// A member line's text ends at a zero byte, as it always has in these files;
// the member is that text up to its last comma. Both in one pass: member
// lines are short and many.
struct MemberLine {
    std::string_view text;
    std::string_view member;
};

MemberLine splitMemberLine(std::string_view line) {
    std::size_t end = 0;
    std::size_t comma = std::string_view::npos;
    for (; end < line.size() && line[end] != '\0'; ++end) {
        if (line[end] == ',') {
            comma = end;
        }
    }
    return {line.substr(0, end), line.substr(0, comma == std::string_view::npos ? end : comma)};
}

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
            MemberLine split = splitMemberLine(line);
            if (!split.text.empty() && split.text.front() == '}') {
                break;
            }
            writeMember(split.member, number, out);
            ++number;
        }
        // Every line was read up to its line feed (or the end): the next
        // byte starts a line.
    }
}

}  // namespace constgen
