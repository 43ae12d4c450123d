#include "enum_constants.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "enum_rules.h"
#include "enum_scan_limits.h"
#include "line_reader.h"

namespace constgen {

namespace {


// Whether [from, from + length) holds a candidate (below), tested in a loop
// without early exit, which the compiler turns into vector code: masks of
// all ones, so nothing but compares, ands and ors.
template <std::size_t length>
bool holdsCandidate(const char* bytes, std::size_t from) {
    unsigned char any = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        unsigned char brace = bytes[i] == '{' ? 0xFF : 0;
        unsigned char start = bytes[i - kBraceOffset] == 't' ? 0xFF : 0;
        any |= static_cast<unsigned char>(brace & start);
    }
    return any != 0;
}

// The next position, from `from` (at least kBraceOffset) on, that holds a brace
// with a 't' kBraceOffset bytes before it: where an opening line may end. Long
// chunks first, so that the fold of a chunk's result is rare; C files hold
// braces every few lines, so stopping at each one, as memchr would, costs
// more than this.
std::size_t findCandidate(std::string_view data, std::size_t from) {
    const char* bytes = data.data();
    while (from + kScanChunk <= data.size() && !holdsCandidate<kScanChunk>(bytes, from)) {
        from += kScanChunk;
    }
    // Within the chunk that holds one, the group of 16 that does, then the
    // byte.
    while (from + kScanGroup <= data.size() && !holdsCandidate<kScanGroup>(bytes, from)) {
        from += kScanGroup;
    }
    for (; from < data.size(); ++from) {
        if (bytes[from] == '{' && bytes[from - kBraceOffset] == 't') {
            return from;
        }
    }
    return std::string_view::npos;
}

// The first carriage return in `data` that no line feed follows (one at the
// end counts, since what follows is not read yet), or npos.
std::size_t findLoneCarriageReturn(std::string_view data) {
    const char* bytes = data.data();
    std::size_t from = 0;
    auto lone = [bytes](std::size_t i) { return bytes[i] == '\r' && bytes[i + 1] != '\n'; };
    for (; from + kScanChunk < data.size(); from += kScanChunk) {
        unsigned char any = 0;
        for (std::size_t i = from; i < from + kScanChunk; ++i) {
            unsigned char carriageReturn = bytes[i] == '\r' ? 0xFF : 0;
            unsigned char lineFeedNext = bytes[i + 1] == '\n' ? 0xFF : 0;
            any |= static_cast<unsigned char>(carriageReturn & ~lineFeedNext);
        }
        if (any != 0) {
            break;
        }
    }
    for (; from + 1 < data.size(); ++from) {
        if (lone(from)) {
            return from;
        }
    }
    return !data.empty() && data.back() == '\r' ? data.size() - 1 : std::string_view::npos;
}

// How much of `data`, text that still holds its carriage returns, can be
// skipped as it is: everything before the first place where an opening line
// may stand. Without a lone carriage return, a CR stands only before a line
// feed, so an opening's 13 bytes before its brace hold none (a line feed
// among them would rule the opening out), and the brace is found as in clean
// text. A lone carriage return may stand inside an opening: the text is
// cleaned from the start of its line.
std::size_t skippableRawText(std::string_view data, bool atEnd) {
    std::size_t limit = atEnd ? data.size() : data.size() - std::min(data.size(), kBraceOffset);
    std::size_t candidate = data.size() > kBraceOffset ? findCandidate(data, kBraceOffset) : std::string_view::npos;
    if (candidate != std::string_view::npos) {
        limit = std::min(limit, candidate - kBraceOffset);
    }
    // One anywhere in the data may lie in an opening that starts before the
    // limit.
    std::size_t lone = findLoneCarriageReturn(data);
    if (lone != std::string_view::npos) {
        // Cleaned from the start of its line, where an opening would start.
        while (lone > 0 && data[lone - 1] != '\n') {
            --lone;
        }
        limit = std::min(limit, lone);
    }
    return limit;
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
        if (in.carriageReturnsPending()) {
            // CR LF text: what lies before any place where an opening may
            // stand is skipped with its carriage returns; only the rest is
            // cleaned.
            std::size_t skippable = skippableRawText(data, in.atEnd());
            if (skippable > 0) {
                lineStart = data[skippable - 1] == '\n';
                in.consume(skippable);
            }
            in.dropPendingCarriageReturns();
            data = in.buffered();
        }
        // An opening may begin in the last bytes: they wait for the next block.
        std::size_t keepFrom = in.atEnd() ? data.size() : data.size() - std::min(data.size(), kBraceOffset);
        for (std::size_t from = kBraceOffset; from < data.size();) {
            std::size_t brace = findCandidate(data, from);
            if (brace == std::string_view::npos) {
                break;
            }
            std::size_t start = brace - kBraceOffset;
            from = brace + 1;
            bool startsLine = start == 0 ? lineStart : data[start - 1] == '\n';
            if (!startsLine || data.compare(start, kBraceOffset, kOpening.substr(0, kBraceOffset)) != 0) {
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
        if (!in.fill(dostext::DosReader::Cleaning::Later) && in.buffered().empty()) {
            return false;
        }
    }
}

// "#define TEXT N" and a line end. The member text holds no line feed (lines
// were split at them), so the line goes into the writer's buffer at once.
void writeMember(std::string_view text, std::uint64_t number, dostext::DosWriter& out) {
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    auto digitCount = static_cast<std::size_t>(end.ptr - digits);
    std::size_t size = kDefine.size() + text.size() + 1 + digitCount + 2;
    char* room = out.reserve(size);
    if (room == nullptr) {
        // A member longer than the whole buffer.
        out.write(kDefine);
        out.write(text);
        out.write(" ");
        out.write(std::string_view(digits, digitCount));
        out.endLine();
        return;
    }
    // Plain loops, not memcpy: for these few bytes a call costs more than
    // the copy.
    std::memcpy(room, kDefine.data(), kDefine.size());
    room += kDefine.size();
    for (char c : text) {
        *room++ = c;
    }
    *room++ = ' ';
    for (std::size_t i = 0; i < digitCount; ++i) {
        *room++ = digits[i];
    }
    room[0] = '\r';
    room[1] = '\n';
}

// The member lines of a block that lie whole in the reader's buffer,
// converted straight from it with one pass over each: the last comma and a
// zero byte are found on the way to the line feed. Stops at the closing line
// (consumed; returns true) or at a line that the buffer does not hold whole
// (left unconsumed; returns false). Member lines are short and many: this is
// most of the work in a header of enumerations.
bool convertBufferedMembers(dostext::DosReader& in, std::uint64_t& number, dostext::DosWriter& out) {
    std::string_view data = in.buffered();
    const char* bytes = data.data();
    const std::size_t size = data.size();
    std::size_t start = 0;
    // [start, zeroFree) holds no zero byte: looked for a window at a time,
    // since a block is a few hundred bytes and the buffer far more.
    std::size_t zeroFree = 0;
    bool closed = false;
    while (start < size) {
        const auto* lineFeed = static_cast<const char*>(std::memchr(bytes + start, '\n', size - start));
        std::size_t end = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - bytes) : size;
        if (end == size) {
            break;  // not whole
        }
        if (end > zeroFree) {
            std::size_t limit = std::min(size, end + kZeroWindow);
            const auto* zero = static_cast<const char*>(std::memchr(bytes + zeroFree, '\0', limit - zeroFree));
            zeroFree = zero != nullptr ? static_cast<std::size_t>(zero - bytes) : limit;
            if (zeroFree < end) {
                break;  // zero bytes are rare: the line reader's path takes this line
            }
        }
        if (end > start && bytes[start] == '}') {
            start = end + 1;
            closed = true;
            break;
        }
        // Most member lines end in their comma: search from the end.
        std::size_t comma = end;
        while (comma > start && bytes[comma - 1] != ',') {
            --comma;
        }
        std::size_t memberEnd = comma > start ? comma - 1 : end;
        writeMember(data.substr(start, memberEnd - start), number, out);
        ++number;
        start = end + 1;
    }
    in.consume(start);
    return closed;
}

}  // namespace

void convertEnums(dostext::DosReader& in, dostext::DosWriter& out) {
    dostext::LineReader lines(in);
    bool lineStart = true;
    while (skipToOpening(in, lines, lineStart)) {
        // Counts on past 65,535: a 16-bit counter wrapped and repeated values.
        std::uint64_t number = 0;
        for (;;) {
            if (convertBufferedMembers(in, number, out)) {
                break;
            }
            // The next line is not whole in the buffer: the line reader
            // reads on, and holds a line of any length.
            std::string_view line;
            if (!lines.next(line)) {
                break;  // the end of the input ends the block
            }
            std::string_view text = lineText(line);
            if (closesBlock(text)) {
                break;
            }
            writeMember(memberText(text), number, out);
            ++number;
        }
        // Every line was read up to its line feed (or the end): the next
        // byte starts a line.
    }
}

}  // namespace constgen
