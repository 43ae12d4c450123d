// The conversion, with the rules of enum_rules.h; the plain model in
// tests/support/text_models.cpp states the same in a few lines, and the tests
// hold this code to it. Speed comes from the text layer: the search for the
// next opening passes over text outside blocks without splitting it into
// lines, and member lines are read whole from the reader's buffer.
#include "enum_constants.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "enum_rules.h"
#include "line_reader.h"

namespace constgen {

namespace {

// Consumes the input up to and including the next opening line; false when
// the data ends first.
bool skipToOpening(dostext::DosReader& in, dostext::LineReader& lines) {
    std::string_view line;
    while (in.skipToLineStartingWith(kOpening)) {
        lines.next(line);
        if (opensBlock(lineText(line))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void convertEnums(dostext::DosReader& in, dostext::DosWriter& out) {
    dostext::LineReader lines(in);
    while (skipToOpening(in, lines)) {
        // Counts on past 65,535: a 16-bit counter wrapped and repeated values.
        std::uint64_t number = 0;
        std::string_view line;
        // The end of the input ends the block.
        while (lines.next(line)) {
            std::string_view text = lineText(line);
            if (closesBlock(text)) {
                break;
            }
            char digits[24];
            std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number++);
            // The member holds no line feed: lines were split at them.
            out.writeLine(kDefine, memberText(text), std::string_view(" "),
                          std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
        }
    }
}

}  // namespace constgen
