// DosReader::skipToLineStartingWith: the search for the next line that
// begins with a literal, over text read without cleaning it first.
//
// Why raw text may be passed over: without a lone carriage return (one with
// no line feed right behind it), every carriage return stands just before a
// line feed, and dropping it changes no other byte and no line's start. The
// literal holds no line feed and no carriage return, so where it begins a line
// of the clean text, the same bytes begin a line of the raw text, its first
// and last bytes literal.size() - 1 apart: everything before the first such
// pair of bytes can be consumed as it is. A lone carriage return may stand
// inside the literal ("typedef\r enum {" is clean "typedef enum {"), so the
// text is cleaned from the start of the line that holds one; a carriage
// return at the end of what is read counts as lone, its line feed unread.
//
// The text passed over ends at a line start, before a pair's first byte
// (which is the literal's, no carriage return) or before the last
// literal.size() - 1 bytes. Where it ends in the carriage return of a CR LF,
// the consumed text's line start (taken from its last byte) may be wrong, but
// the line feed that follows begins the next clean text, and no literal
// begins at a line feed.
#include <algorithm>

#include "dos_reader.h"
#include "text_scan.h"

namespace dostext {

namespace {

// The first position from `from` on where `literal` may end: its last byte,
// with its first byte literal.size() - 1 before it; data.size() if none.
std::size_t findPossibleEnd(std::string_view data, std::size_t from, std::string_view literal) {
    const char* bytes = data.data();
    const std::size_t lookBack = literal.size() - 1;
    const char first = literal.front();
    const char last = literal.back();
    return findFirst(from, data.size(), [=](std::size_t i) {
        return byteMask(bytes[i] == last) & byteMask(bytes[i - lookBack] == first);
    });
}

// The first carriage return of `data` with no line feed behind it (the last
// byte counts), or data.size().
std::size_t findLoneCarriageReturn(std::string_view data) {
    const char* bytes = data.data();
    if (data.empty()) {
        return 0;
    }
    std::size_t found = findFirst(
        0, data.size() - 1, [=](std::size_t i) { return byteMask(bytes[i] == '\r') & byteMask(bytes[i + 1] != '\n'); });
    return found < data.size() - 1 || bytes[found] == '\r' ? found : data.size();
}

}  // namespace

std::size_t DosReader::passableRawText(std::string_view literal) const {
    const std::string_view data = buffered();
    const std::size_t lookBack = literal.size() - 1;
    std::size_t limit = data.size() - std::min(data.size(), lookBack);
    if (data.size() > lookBack) {
        limit = std::min(limit, findPossibleEnd(data, lookBack, literal) - lookBack);
    }
    std::size_t lone = findLoneCarriageReturn(data);
    if (lone < data.size()) {
        while (lone > 0 && data[lone - 1] != '\n') {
            --lone;
        }
        limit = std::min(limit, lone);
    }
    return limit;
}

bool DosReader::skipToLineStartingWith(std::string_view literal) {
    const std::size_t lookBack = literal.size() - 1;
    for (;;) {
        if (raw_ < end_) {
            consume(passableRawText(literal));
            dropPendingCarriageReturns();
        }
        const std::string_view data = buffered();
        for (std::size_t from = lookBack; from < data.size();) {
            const std::size_t last = findPossibleEnd(data, from, literal);
            if (last == data.size()) {
                break;
            }
            const std::size_t start = last - lookBack;
            const bool startsLine = start == 0 ? lineStart_ : data[start - 1] == '\n';
            if (startsLine && data.compare(start, literal.size(), literal) == 0) {
                consume(start);
                return true;
            }
            from = last + 1;
        }
        // The literal may begin in the last bytes: they wait for the next
        // block, unless none comes.
        consume(atEnd() ? data.size() : data.size() - std::min(data.size(), lookBack));
        if (!fillRaw() && buffered().empty()) {
            return false;
        }
    }
}

}  // namespace dostext
