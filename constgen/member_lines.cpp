/*
 * Block state and both counters carry over between calls, so skipping a line shifts later line
 * numbers.
 */
#include "member_lines.h"

#include "enum_rules.h"

namespace constgen {

std::optional<MemberLine> MemberLineFinder::take(std::string_view line) {
    ++lineNumber_;
    std::string_view text = lineText(line);
    if (!inBlock_) {
        inBlock_ = opensBlock(text);
        // The opening line resets this too, so its block's members count 0, 1, 2.
        number_ = 0;
        return std::nullopt;
    }
    if (closesBlock(text)) {
        inBlock_ = false;
        return std::nullopt;
    }
    return MemberLine{lineNumber_, memberText(text), number_++};
}

}  // namespace constgen
