/*
 * Turns an EnumerationList into line-based text and back again. listText() and readList() are
 * mirror images and must change together: the same records in the same order, with optional ones
 * left out by the writer and recognised by the reader from their first word. Reading goes through
 * Lines, which holds the whole text and hands out views into it. What the reader does not
 * recognise ends in Lines::fail(), an exception that names the list.
 */
#include "enumeration_list.h"

#include <stdexcept>
#include <string_view>

namespace constgen_probe {

namespace {

// The reader compares this line whole, so a list headed with another number is refused before its
// records are looked at.
constexpr std::string_view kFirstLine = "dosdefine-enumerations 3";

// The list's lines, one at a time, from a text read whole: a list is as long
// as its enumerators, which the steps hold anyway.
class Lines {
public:
    Lines(std::string text, const std::string& name) : text_(std::move(text)), name_(name) {}

    // The view points into text_, so it is good only while this object lives. A line must end in a
    // line feed: a text cut off in the middle of its last line fails instead of giving a shortened
    // record.
    std::string_view next() {
        if (at_ >= text_.size()) {
            fail();
        }
        std::size_t end = text_.find('\n', at_);
        if (end == std::string::npos) {
            fail();
        }
        std::string_view line(text_.data() + at_, end - at_);
        at_ = end + 1;
        return line;
    }
    bool atEnd() const { return at_ == text_.size(); }
    // The next line without taking it; empty at the end.
    std::string_view peek() const {
        // A last line without its line feed looks empty here too. The optional records are then
        // taken as absent, and the next call of next() reports the broken line.
        const std::size_t end = text_.find('\n', at_);
        return end == std::string::npos ? std::string_view() : std::string_view(text_.data() + at_, end - at_);
    }

    [[noreturn]] void fail() const {
        throw std::runtime_error(name_ + ": not a list of enumerations as this program writes them");
    }

    // Takes decimal digits alone, with no sign or blank. Twenty digits are the length of the
    // largest 64-bit value, 18446744073709551615.
    std::uint64_t number(std::string_view text) const {
        if (text.empty() || text.size() > 20) {
            fail();
        }
        std::uint64_t value = 0;
        for (char c : text) {
            // Tests before multiplying, since unsigned arithmetic would wrap silently. With value
            // 1844674407370955161, a digit 5 still fits, as (UINT64_MAX - 5) / 10 is that same
            // number; for a digit 6 the bound is one less, and the text is refused.
            if (c < '0' || c > '9' || value > (UINT64_MAX - static_cast<std::uint64_t>(c - '0')) / 10) {
                fail();
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return value;
    }

    // "WORD REST": REST, when the line begins with WORD and a blank.
    std::string_view after(std::string_view line, std::string_view word) const {
        // The size is compared before line[word.size()] is read, so a line that is the bare word
        // fails without reading past its end. The rest may be empty.
        if (line.substr(0, word.size()) != word || line.size() <= word.size() || line[word.size()] != ' ') {
            fail();
        }
        return line.substr(word.size() + 1);
    }

private:
    std::string text_;
    std::size_t at_ = 0;
    std::string name_;
};

}  // namespace

std::size_t EnumerationList::enumeratorCount() const {
    std::size_t count = 0;
    for (const Enumeration& enumeration : enumerations) {
        count += enumeration.enumerators.size();
    }
    return count;
}

std::string listText(const EnumerationList& list) {
    // Texts are written as they stand, without escapes, so a line feed inside a name, scope,
    // reason or expression would split its record.
    std::string text = std::string(kFirstLine) + "\nidentity " + std::to_string(list.identity) + "\nlines " +
                       list.linesOf + "\nlanguage " + (list.language == SourceLanguage::C ? "c" : "c++") + "\n";
    if (!list.includedAs.empty()) {
        text += "included " + list.includedAs + "\n";
    }
    for (const LeftOut& left : list.leftOut) {
        text += "left-out " + std::to_string(left.line) + " " + left.reason + "\n";
    }
    if (list.unreadableLine > 0) {
        text += "unreadable " + std::to_string(list.unreadableLine) + " " + list.unreadable + "\n";
    }
    // Counts through all enumerations without starting again, because expressions and columns are
    // flat lists. After an enumeration of two enumerators, the first of the next one has index 2.
    std::size_t index = 0;
    for (const Enumeration& enumeration : list.enumerations) {
        // The scope comes last because it may hold blanks itself, as in "Box<unsigned int>::".
        text += "enumeration " + std::to_string(enumeration.line) + " " +
                std::to_string(enumeration.enumerators.size()) +
                (enumeration.scope.empty() ? "" : " " + enumeration.scope) + "\n";
        for (const Enumerator& enumerator : enumeration.enumerators) {
            text += std::to_string(enumerator.line) + " " + enumerator.name;
            if (index < list.expressions.size()) {
                text += " " + std::to_string(list.columns.at(index)) + " " + list.expressions[index];
            }
            text += "\n";
            ++index;
        }
    }
    return text;
}

EnumerationList readList(dostext::ByteSource& source, const std::string& name) {
    dostext::StringSink text;
    dostext::drain(source, text);
    Lines lines(std::move(text.bytes), name);
    if (lines.next() != kFirstLine) {
        lines.fail();
    }
    EnumerationList list;
    list.identity = lines.number(lines.after(lines.next(), "identity"));
    list.linesOf = std::string(lines.after(lines.next(), "lines"));
    const std::string_view language = lines.after(lines.next(), "language");
    // Checked here so that the choice below can take whatever is not "c" for C++.
    if (language != "c" && language != "c++") {
        lines.fail();
    }
    list.language = language == "c" ? SourceLanguage::C : SourceLanguage::Cxx;
    if (lines.peek().substr(0, 9) == "included ") {
        list.includedAs = std::string(lines.after(lines.next(), "included"));
    }
    // A record of a line and a text: its line, and the text after it.
    auto lineAndText = [&](std::string_view word, std::string& into) {
        std::string_view rest = lines.after(lines.next(), word);
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            lines.fail();
        }
        into = std::string(rest.substr(blank + 1));
        return lines.number(rest.substr(0, blank));
    };
    while (lines.peek().substr(0, 9) == "left-out ") {
        LeftOut left{0, ""};
        left.line = lineAndText("left-out", left.reason);
        list.leftOut.push_back(std::move(left));
    }
    if (lines.peek().substr(0, 11) == "unreadable ") {
        list.unreadableLine = lineAndText("unreadable", list.unreadable);
        // Zero means that there is no such record, and listText() writes none for it.
        if (list.unreadableLine == 0) {
            lines.fail();
        }
    }
    // From here on each record must be an enumeration; a misplaced or unknown one fails in
    // after().
    while (!lines.atEnd()) {
        std::string_view head = lines.after(lines.next(), "enumeration");
        std::size_t blank = head.find(' ');
        if (blank == std::string_view::npos) {
            lines.fail();
        }
        Enumeration enumeration{lines.number(head.substr(0, blank)), "", {}};
        std::string_view rest = head.substr(blank + 1);
        // For "enumeration 12 3 Box<unsigned int>::" the rest is now "3 Box<unsigned int>::": its
        // first blank parts the count 3 from the scope, whose later blank stays.
        const std::size_t scopeAt = rest.find(' ');
        if (scopeAt != std::string_view::npos) {
            enumeration.scope = std::string(rest.substr(scopeAt + 1));
            rest = rest.substr(0, scopeAt);
        }
        std::uint64_t count = lines.number(rest);
        // The count is checked by the reading itself: one too large runs into the end of the text
        // or a line of another shape, and one too small leaves an enumerator's line where a head
        // is expected.
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string_view line = lines.next();
            std::size_t space = line.find(' ');
            if (space == std::string_view::npos || space + 1 == line.size()) {
                lines.fail();
            }
            std::string_view enumerator = line.substr(space + 1);
            // In "7 kSize 15 1 + 2" the name ends at its first blank; column 15 and the expression
            // "1 + 2" follow. A column without an expression is refused.
            const std::size_t columnAt = enumerator.find(' ');
            if (columnAt != std::string_view::npos) {
                const std::string_view afterName = enumerator.substr(columnAt + 1);
                const std::size_t expressionAt = afterName.find(' ');
                if (expressionAt == std::string_view::npos || expressionAt + 1 == afterName.size()) {
                    lines.fail();
                }
                list.columns.push_back(lines.number(afterName.substr(0, expressionAt)));
                list.expressions.emplace_back(afterName.substr(expressionAt + 1));
                enumerator = enumerator.substr(0, columnAt);
            }
            enumeration.enumerators.push_back({std::string(enumerator), lines.number(line.substr(0, space))});
        }
        list.enumerations.push_back(std::move(enumeration));
    }
    // Either no enumerator has an expression or each one has. A mixture would shift the flat lists
    // against the enumerators.
    if (!list.expressions.empty() && list.expressions.size() != list.enumeratorCount()) {
        lines.fail();
    }
    return list;
}

}  // namespace constgen_probe
