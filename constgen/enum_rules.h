// What each line of import.o is to constgen: the block grammar, stated here
// once, for the conversion and for the constants check alike.
// tests/support/text_models.cpp states it again, plainly, as the model the
// tests compare with.
#pragma once

#include <cstdint>
#include <string_view>

#include "c_identifier.h"
#include "text_scan.h"

namespace constgen {

constexpr std::string_view kOpening = "typedef enum {";
constexpr std::string_view kDefine = "#define ";

// Fed the lines of the input in order (without their line feeds), says what
// each is. Outside a block only a line that begins with kOpening can change
// anything: a reader may pass over all others unseen.
class BlockGrammar {
public:
    enum class Role { Outside, Opening, Member, Closing };
    struct Line {
        Role role;
        std::string_view member;  // of a member line: the text constgen defines
        std::uint64_t number;     // of a member line: the value constgen gives it
    };

    Line take(std::string_view line) {
        // A line's text ends at its first zero byte, as it always has here.
        const std::string_view text = dostext::holdsZeroByte(line) ? line.substr(0, line.find('\0')) : line;
        if (!inBlock_) {
            inBlock_ = text == kOpening;
            number_ = 0;
            return {inBlock_ ? Role::Opening : Role::Outside, {}, 0};
        }
        // Only "}" in the first column closes: an indented one is a member.
        if (!text.empty() && text.front() == '}') {
            inBlock_ = false;
            return {Role::Closing, {}, 0};
        }
        // Counts on past 65,535: a 16-bit counter wrapped and repeated values.
        return {Role::Member, memberText(text), number_++};
    }

    bool inBlock() const { return inBlock_; }

private:
    // The member is the text up to its last comma, or the whole text without
    // one. Most member lines end in their comma: the search starts at the end.
    static std::string_view memberText(std::string_view text) {
        std::size_t comma = text.size();
        while (comma > 0 && text[comma - 1] != ',') {
            --comma;
        }
        return comma > 0 ? std::string_view(text.data(), comma - 1) : text;
    }

    bool inBlock_ = false;
    std::uint64_t number_ = 0;
};

// The identifier that a member consists of, blanks and tabs around it
// dropped; empty when it is anything else. A member line that is one plain
// name is the only kind whose text constgen writes right.
inline std::string_view plainMemberName(std::string_view member) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    while (begin < member.size() && isBlank(member[begin])) {
        ++begin;
    }
    std::size_t end = member.size();
    while (end > begin && isBlank(member[end - 1])) {
        --end;
    }
    std::string_view name = member.substr(begin, end - begin);
    return isIdentifier(name) ? name : std::string_view();
}

}  // namespace constgen
