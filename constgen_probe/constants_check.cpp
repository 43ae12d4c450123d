/*
 * Compares the numbers constgen would write for a header with the values its enumerators were
 * compiled to. Bytes pulled through ConstgenReading pass a tee that teaches CompilerLines the
 * compiler's line ends, then become constgen's lines, and a BlockGrammar kept across them tells
 * which are members. checkConstants() first goes through the lines, marking enumerations as
 * converted and enumerators as defined, then through the enumerations, where those marks show what
 * was left out. That second pass needs the header read to its end, since only then is the Ctrl-Z's
 * line settled.
 */
#include "constants_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "c_spelling.h"
#include "dos_reader.h"
#include "enum_rules.h"
#include "line_reader.h"

namespace constgen_probe {

namespace {

// The pointer goes into the caller's `enumerations`, which must stay unchanged during the check;
// it also tells enumerators of the same name apart.
struct Known {
    std::size_t enumeration;
    const Enumerator* enumerator;
    Value value;
};

std::string writes(std::string_view member, std::uint64_t number) {
    return "constgen writes \"" + std::string(constgen::kDefine) + std::string(member) + " " + std::to_string(number) +
           "\"";
}

// The sign is tested too, because the magnitude alone would let a Value of {true, 3} pass for 3.
bool equals(Value value, std::uint64_t number) { return !value.negative && value.magnitude == number; }

// Where `part`, a view into `line`, begins in it.
std::uint64_t columnOf(std::string_view part, std::string_view line) {
    // An empty part need not point into `line`, so no pointers are subtracted for it.
    return part.empty() ? 0 : static_cast<std::uint64_t>(part.data() - line.data());
}

// The header's lines as constgen reads them, numbered, and the compiler's
// lines they stand at, which the map learns from the very bytes constgen's
// reader takes.
class ConstgenReading {
public:
    ConstgenReading(dostext::ByteSource& header, std::size_t blockSize)
        : mapped_(header, compilerLines_),
          buffer_(blockSize),
          reader_(mapped_, buffer_.data(), buffer_.size()),
          lines_(reader_) {}

    bool next(std::string_view& line) {
        const bool more = lines_.next(line);
        number_ += more ? 1 : 0;
        return more;
    }
    std::uint64_t number() const { return number_; }  // constgen's, of the last line
    const CompilerLines& compilerLines() const { return compilerLines_; }

private:
    // The order of these members matters: the tee is built on the map, the reader on the tee and
    // the buffer's storage, the line reader on the reader.
    CompilerLines compilerLines_;
    dostext::TeeSource mapped_;
    std::vector<char> buffer_;
    dostext::DosReader reader_;
    dostext::LineReader lines_;
    std::uint64_t number_ = 0;
};

}  // namespace

void CompilerLines::add(std::string_view bytes) {
    for (char c : bytes) {
        if (endLine_ != UINT64_MAX) {
            return;
        }
        // Whether a carriage return stands alone shows only at the next byte, which may come with
        // the next call, so the state is a member. Of CR LF, the line feed alone counts the line.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (c != '\n') {
                breaks_.emplace_back(starts_.size(), column_);
                ++compilerLine_;
            }
        }
        switch (c) {
            case '\r':
                afterCarriageReturn_ = true;
                break;
            case '\n':
                // An entry's index is constgen's line less one, so starts_.size() is the number of
                // the line being read.
                starts_.push_back(++compilerLine_);
                column_ = 0;
                break;
            case '\x1a':
                endLine_ = compilerLine_;
                break;
            default:
                ++column_;
        }
    }
}

std::uint64_t CompilerLines::lineAt(std::uint64_t line, std::uint64_t column) const {
    // Counts the breaks of `line` at or before `column`. With the single break (1, 2), column 1
    // gives firstOf(1) and column 2 gives firstOf(1) + 1; UINT64_MAX takes in all of the line's
    // breaks, as lastOf() needs.
    auto first = std::lower_bound(breaks_.begin(), breaks_.end(), std::make_pair(line, std::uint64_t{0}));
    auto last = std::upper_bound(first, breaks_.end(), std::make_pair(line, column));
    return firstOf(line) + static_cast<std::uint64_t>(last - first);
}

CheckResult checkConstants(dostext::ByteSource& header, const std::vector<Enumeration>& enumerations,
                           const std::vector<Value>& values, std::size_t blockSize) {
    CheckResult result;
    std::multimap<std::string, Known, std::less<>> byName;
    std::map<std::uint64_t, std::size_t> byLine;  // the line of an `enum` keyword
    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        byLine.emplace(enumerations[e].line, e);
    }
    for (const EnumeratorAt& each : everyEnumerator(enumerations)) {
        // at() throws when `values` holds too few entries for the enumerators.
        byName.emplace(each.enumerator.name, Known{each.enumerationIndex, &each.enumerator, values.at(each.index)});
    }
    auto error = [&](std::uint64_t line, std::string text) {
        result.messages.push_back({line, true, std::move(text)});
    };

    std::set<const Enumerator*> defined;
    std::set<std::size_t> converted;  // enumerations with a block of constgen's
    ConstgenReading reading(header, blockSize);
    const CompilerLines& compilerLines = reading.compilerLines();
    constgen::BlockGrammar grammar;
    std::string_view line;
    while (reading.next(line)) {
        const std::uint64_t lineNumber = reading.number();  // constgen's
        // The compiler's lines this one of constgen's spans.
        const std::uint64_t first = compilerLines.firstOf(lineNumber);
        const std::uint64_t last = compilerLines.lastOf(lineNumber);
        const constgen::BlockGrammar::Line member = grammar.take(line);
        if (member.role == constgen::BlockGrammar::Role::Opening) {
            // The whole span is searched because "typedef \renum {" is one line to constgen and
            // two to the compiler, with the keyword on the second.
            if (auto found = byLine.lower_bound(first); found != byLine.end() && found->first <= last) {
                converted.insert(found->second);
            }
        }
        if (member.role != constgen::BlockGrammar::Role::Member) {
            continue;
        }
        ++result.memberLines;
        std::string_view name = constgen::plainMemberName(member.member);
        if (name.empty()) {
            // Not a name: when the line spells exactly one enumerator, its
            // value says what the line should have given.
            // Those it spells are reported here, not again as without a line.
            const std::string_view text =
                member.member.substr(std::min(member.member.size(), member.member.find_first_not_of(" \t")));
            const std::uint64_t at = compilerLines.lineAt(lineNumber, columnOf(text, line));
            const Known* only = nullptr;
            int spelt = 0;
            for (const auto& [known, entry] : byName) {
                if (entry.enumerator->line >= first && entry.enumerator->line <= last) {
                    only = &entry;
                    ++spelt;
                    defined.insert(entry.enumerator);
                }
            }
            std::string message = "not a plain member name; " + writes(member.member, member.number);
            if (spelt == 1) {
                message += ", the enumeration gives " + only->enumerator->name + " " + shown(only->value);
            }
            error(at, message);
            ++result.wrongMemberLines;
            continue;
        }
        // Taken from the name's own column: a lone carriage return before the name puts it on a
        // later line than firstOf() gives.
        const std::uint64_t at = compilerLines.lineAt(lineNumber, columnOf(name, line));
        auto [same, end] = byName.equal_range(name);
        if (same == end) {
            error(at, std::string(name) +
                          ": the compiler sees no enumerator of that name in this header (hidden by an "
                          "#if, or misspelt); " +
                          writes(name, member.number));
            ++result.wrongMemberLines;
            continue;
        }
        // Of enumerators that share the name, one on this very line is preferred; if none is
        // there, the first entry stands.
        const Known* known = &same->second;
        for (auto it = same; it != end; ++it) {
            if (it->second.enumerator->line == at) {
                known = &it->second;
            }
        }
        // Marked before the numbers are compared, so that a misnumbered enumerator is not reported
        // again as without a line.
        defined.insert(known->enumerator);
        if (!equals(known->value, member.number)) {
            error(at, std::string(name) + ": constgen numbers it " + std::to_string(member.number) +
                          ", the enumeration gives it " + shown(known->value));
            ++result.wrongMemberLines;
        }
    }

    // Without a Ctrl-Z this is UINT64_MAX, which makes `behind` false for each enumeration.
    const std::uint64_t end = compilerLines.endLine();
    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        const Enumeration& enumeration = enumerations[e];
        // Behind the Ctrl-Z constgen had no chance to convert it.
        const bool behind = enumeration.line > end;
        if (converted.count(e) == 0 && !behind) {
            if (!enumeration.enumerators.empty()) {
                result.messages.push_back({enumeration.line, false,
                                           "constgen converts no line of this enumeration (its first enumerator is " +
                                               enumeration.enumerators.front().name +
                                               "): only a line that is exactly \"typedef enum {\" opens a block"});
            }
            continue;
        }
        for (const Enumerator& enumerator : enumeration.enumerators) {
            if (defined.count(&enumerator) == 0) {
                const std::uint64_t at = enumeration.lineOf(enumerator);
                error(at, enumerator.name + ": an enumerator that constgen writes no line for" +
                              (at > end ? " (behind a Ctrl-Z, where constgen's text ends)" : ""));
                ++result.enumeratorsWithoutLine;
            }
        }
    }
    // Both passes add messages, so they are put in line order here; a stable sort keeps those of
    // one line as found, member errors first.
    std::stable_sort(result.messages.begin(), result.messages.end(),
                     [](const CheckMessage& a, const CheckMessage& b) { return a.line < b.line; });
    return result;
}

std::uint64_t firstBlockLine(dostext::ByteSource& header, std::size_t blockSize) {
    ConstgenReading reading(header, blockSize);
    constgen::BlockGrammar grammar;
    std::string_view line;
    while (reading.next(line)) {
        // Stops at the first opening, without reading the header to its end. Lines count from 1,
        // so 0 is free to mean none.
        if (grammar.take(line).role == constgen::BlockGrammar::Role::Opening) {
            return reading.compilerLines().firstOf(reading.number());
        }
    }
    return 0;
}

}  // namespace constgen_probe
