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

void convertEnums(dostext::DosReader& in, dostext::DosWriter& out) {
    dostext::LineReader lines(in);
    BlockGrammar grammar;
    std::string_view line;
    for (;;) {
        if (!grammar.inBlock()) {
            // Outside a block only the lines that begin like an opening count.
            if (!in.skipToLineStartingWith(kOpening)) {
                return;
            }
            lines.next(line);
            grammar.take(line);
            continue;
        }
        if (!lines.next(line)) {
            return;  // the end of the input ends the block
        }
        const BlockGrammar::Line taken = grammar.take(line);
        if (taken.role == BlockGrammar::Role::Member) {
            char digits[24];
            std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, taken.number);
            // The member holds no line feed: lines were split at them.
            out.writeLine(kDefine, taken.member, std::string_view(" "),
                          std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
        }
    }
}

}  // namespace constgen
