/*
 * Builds the text front to back. For each requested offset, whole pieces and then one padding
 * comment bring it exactly to the start of the special line; further pieces fill it up to the
 * size, and the Ctrl-Z block ends it.
 */
#include "dos_headers.h"

namespace testsupport {

namespace {

// The pieces a header is made of, in turn.
std::string piece(std::size_t index) {
    std::string n = std::to_string(index);
    switch (index % 3) {
        case 0:
            return "typedef enum {\r\n    FIRST_" + n + ",\r\n    SECOND_" + n + " = 4,\r\n    LAST_" + n + "\r\n} E" +
                   n + ";\r\n\r\n";
        case 1:
            return "-define LIMIT_" + n + " " + n + "\r\nint function_" + n + "(int a, int b);\r\n";
        default:
            // 40 to 89 stars, so that line ends fall at varying offsets.
            return "/* " + std::string(40 + index % 50, '*') + " */\r\n";
    }
}

// A comment line of exactly `length` bytes (at least 6).
std::string padding(std::size_t length) { return "/*" + std::string(length - 6, '-') + "*/\r\n"; }

}  // namespace

std::string crlfHeader(std::size_t size, const std::vector<std::size_t>& loneCarriageReturns) {
    constexpr std::size_t kBeforeCarriageReturn = 7;  // "typedef"
    std::string header;
    std::size_t index = 0;
    for (std::size_t at : loneCarriageReturns) {
        // An offset must be at least 7, or this unsigned difference wraps; offset 7 puts the line
        // at the very start.
        const std::size_t lineStart = at - kBeforeCarriageReturn;
        // The 6 reserves room for the shortest padding, so once a piece is added the gap left is
        // fillable. A piece that does not fit keeps its index and comes after the special line.
        for (std::string next = piece(index); header.size() + next.size() + 6 <= lineStart; next = piece(++index)) {
            header += next;
        }
        if (header.size() < lineStart) {
            header += padding(lineStart - header.size());
        }
        header += "typedef\r enum {\r\n    AT_" + std::to_string(at) + ",\r\n    AFTER\r\n}\r\n";
    }
    // Adds whole pieces, so the text may pass size by part of one.
    while (header.size() < size) {
        header += piece(index++);
    }
    // The hex escape ends before the t, which is no hex digit, and so gives the single byte 0x1A.
    return header + "\x1atypedef enum {\r\n    BEHIND_CTRL_Z\r\n}\r\n";
}

}  // namespace testsupport
