/*
 * Reads the input once and makes two texts from it: a copy with a line feed after each line, and a
 * probe that includes the copy and asserts the number found for each member. A line is appended to
 * the copy and then handed to the finder; a member it reports is reduced by plainMemberName and
 * turned into an assertion. The copy leaves in blocks, while the probe's text is held until the
 * input ends.
 */
#include "constant_probe.h"

#include <stdexcept>

#include "enum_rules.h"
#include "line_reader.h"
#include "member_lines.h"

namespace constgen {

namespace {

constexpr std::size_t kCopyBlock = std::size_t{64} * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool startsIdentifier(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool continuesIdentifier(char c) { return startsIdentifier(c) || (c >= '0' && c <= '9'); }

void send(dostext::ByteSink& sink, std::string& pending) {
    sink.write(pending.data(), pending.size());
    pending.clear();
}

std::string lineDirective(std::uint64_t lineNumber, const std::string& inputName) {
    return "#line " + std::to_string(lineNumber) + " " + quotedForC(inputName) + "\n";
}

}  // namespace

std::string quotedForC(std::string_view text) {
    static constexpr char kOctal[] = "01234567";
    std::string quoted = "\"";
    for (char c : text) {
        // Unsigned, because a plain char may be negative from 0x80 up, which would spoil the range
        // test and the table index.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Always three digits: a digit that follows can't join the escape.
            quoted += '\\';
            // Two, three and three bits from the top: 0xE9 gives 3, 5 and 1, written \351.
            quoted += kOctal[byte >> 6];
            quoted += kOctal[(byte >> 3) & 7];
            quoted += kOctal[byte & 7];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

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
    // A blank inside the text fails in the loop below: " RED " gives "RED", but "RED = 5" gives
    // nothing. The result points into the text of `member` and is valid no longer than that.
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

void writeConstantProbe(dostext::DosReader& in, dostext::ByteSink& copy, dostext::ByteSink& probe,
                        const ProbeNames& names, ProbeLanguage language) {
    // An #include takes its name as it stands, without escapes.
    if (names.copy.find_first_of("\"\n\r") != std::string::npos) {
        throw std::invalid_argument("the copy's name can't stand in an #include: " + names.copy);
    }
    // In C11 static_assert is a macro of assert.h; the keyword needs no include.
    const char* assertion = language == ProbeLanguage::C ? "_Static_assert" : "static_assert";
    std::string probeText = "#include \"" + names.copy + "\"\n";
    std::string copyText = lineDirective(1, names.input);

    dostext::LineReader lines(in);
    MemberLineFinder finder;
    std::string_view line;
    while (lines.next(line)) {
        copyText.append(line);
        copyText += '\n';
        if (copyText.size() >= kCopyBlock) {
            send(copy, copyText);
        }
        std::optional<MemberLine> found = finder.take(line);
        if (!found) {
            continue;
        }
        std::string number = std::to_string(found->number);
        probeText += lineDirective(found->lineNumber, names.input);
        std::string_view name = plainMemberName(found->member);
        if (!name.empty()) {
            std::string message =
                std::string(name) + ": constgen numbers it " + number + ", the enumeration gives it another value";
            probeText += std::string(assertion) + "(" + std::string(name) + " == " + number + ", " +
                         quotedForC(message) + ");\n";
        } else {
            std::string message = "not a plain member name; constgen writes \"" + std::string(kDefine) +
                                  std::string(found->member) + " " + number + "\"";
            // The zero condition makes the compilation fail whatever the member's value.
            probeText += std::string(assertion) + "(0, " + quotedForC(message) + ");\n";
        }
    }
    send(copy, copyText);
    send(probe, probeText);
}

}  // namespace constgen
