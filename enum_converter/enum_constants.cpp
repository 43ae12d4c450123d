#include "enum_constants.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace constgen {

namespace {

constexpr std::string_view kOpening = "typedef enum {";

// A zero byte ends the text of a line, as it always has in these files.
std::string_view textOf(std::string_view line) { return line.substr(0, line.find('\0')); }

bool opensBlock(std::string_view line) {
    // Equal to the text before any zero byte, without searching the whole line for one.
    return line.size() >= kOpening.size() && line.compare(0, kOpening.size(), kOpening) == 0 &&
           (line.size() == kOpening.size() || line[kOpening.size()] == '\0');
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

void convertEnums(dostext::LineReader& lines, dostext::DosWriter& out) {
    std::string_view line;
    while (lines.next(line)) {
        if (!opensBlock(line)) {
            continue;
        }
        // Counts on past 65,535: a 16-bit counter wrapped and repeated values.
        std::uint64_t number = 0;
        while (lines.next(line)) {
            std::string_view text = textOf(line);
            if (!text.empty() && text.front() == '}') {
                break;
            }
            writeMember(text.substr(0, text.rfind(',')), number, out);
            ++number;
        }
    }
}

}  // namespace constgen
