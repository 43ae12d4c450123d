/*
 * Two helpers that keep no state: one spells bytes so that a C compiler reads them back unchanged,
 * the other trims a text to a name or refuses it.
 */
#include "constant_probe.h"

namespace constgen {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool startsIdentifier(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool continuesIdentifier(char c) { return startsIdentifier(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string quotedForC(std::string_view text) {
    static constexpr char kOctal[] = "01234567";
    std::string quoted = "\"";
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, and its shifted value would
        // index before kOctal.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Always three digits: a digit that follows can't join the escape.
            quoted += '\\';
            // Two, three and three bits: 0xE9 gives 3, 5 and 1, written \351.
            quoted += kOctal[byte >> 6];
            quoted += kOctal[(byte >> 3) & 7];
            quoted += kOctal[byte & 7];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The result is a view into the bytes of `member` and is good only as long as they are. " kA\t"
// gives "kA"; "A B" and "A=1" give an empty view.
std::string_view plainMemberName(std::string_view member) {
    std::size_t begin = 0;
    while (begin < member.size() && isBlank(member[begin])) {
        ++begin;
    }
    std::size_t end = member.size();
    while (end > begin && isBlank(member[end - 1])) {
        --end;
    }
    std::string_view name = member.substr(begin, end - begin);
    if (name.empty() || !startsIdentifier(name.front())) {
        return {};
    }
    for (char c : name) {
        if (!continuesIdentifier(c)) {
            return {};
        }
    }
    return name;
}

}  // namespace constgen
