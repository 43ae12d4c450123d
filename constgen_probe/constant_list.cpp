#include "constant_list.h"

#include <optional>
#include <string_view>
#include <vector>

#include "c_identifier.h"
#include "dos_reader.h"
#include "line_reader.h"
#include "text_limits.h"

namespace constgen_probe {

namespace {

using constgen::continuesIdentifier;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether the quote at `at` opens a string or character constant: a "'"
// inside a number is C++14's digit separator (1'000), which opens none.
bool opensLiteral(std::string_view text, std::size_t at) {
    if (text[at] == '"') {
        return true;
    }
    std::size_t begin = at;
    while (begin > 0 && (continuesIdentifier(text[begin - 1]) || text[begin - 1] == '.' || text[begin - 1] == '\'')) {
        --begin;
    }
    return begin == at || (!(text[begin] >= '0' && text[begin] <= '9') && text[begin] != '.');
}

// Where the string or character constant that opens at `at` ends: past its
// closing quote, or at the line's end, where the compiler says what is wrong.
std::size_t pastLiteral(std::string_view text, std::size_t at) {
    const char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == quote) {
            return i + 1;
        }
    }
    return text.size();
}

// Blanks the comments of `line` byte for byte, so that every column stays
// where it was; `inComment` carries a "/*" on to the next line.
void blankComments(std::string& line, bool& inComment) {
    for (std::size_t i = 0; i < line.size();) {
        if (inComment) {
            const bool ends = line.compare(i, 2, "*/") == 0;
            const std::size_t width = ends ? 2 : 1;
            line.replace(i, width, width, ' ');
            i += width;
            inComment = !ends;
        } else if ((line[i] == '"' || line[i] == '\'') && opensLiteral(line, i)) {
            i = pastLiteral(line, i);
        } else if (line.compare(i, 2, "//") == 0) {
            line.replace(i, line.size() - i, line.size() - i, ' ');
        } else if (line.compare(i, 2, "/*") == 0) {
            line.replace(i, 2, 2, ' ');
            i += 2;
            inComment = true;
        } else {
            ++i;
        }
    }
}

// Calls `each(at)` for every byte of `expression` outside its strings and
// character constants.
template <typename Each>
void outsideLiterals(std::string_view expression, Each each) {
    for (std::size_t i = 0; i < expression.size();) {
        if ((expression[i] == '"' || expression[i] == '\'') && opensLiteral(expression, i)) {
            i = pastLiteral(expression, i);
        } else {
            each(i++);
        }
    }
}

// Whether the brackets of `expression`, (), [] and {}, pair: one that does
// not would take the lines after it into the expression.
bool bracketsPair(std::string_view expression) {
    std::string open;
    bool paired = true;
    outsideLiterals(expression, [&](std::size_t at) {
        const char c = expression[at];
        if (c == '(' || c == '[' || c == '{') {
            open += c;
        } else if (c == ')' || c == ']' || c == '}') {
            const char opening = c == ')' ? '(' : c == ']' ? '[' : '{';
            paired = paired && !open.empty() && open.back() == opening;
            if (!open.empty()) {
                open.pop_back();
            }
        }
    });
    return paired && open.empty();
}

// Whether `expression` names the identifier `word`, outside its literals.
bool namesIdentifier(std::string_view expression, std::string_view word) {
    bool found = false;
    outsideLiterals(expression, [&](std::size_t at) {
        found =
            found ||
            (expression.compare(at, word.size(), word) == 0 && (at == 0 || !continuesIdentifier(expression[at - 1])) &&
             (at + word.size() == expression.size() || !continuesIdentifier(expression[at + word.size()])));
    });
    return found;
}

}  // namespace

ConstantList readConstants(dostext::ByteSource& source) {
    ConstantList list;
    std::vector<char> buffer(dostext::kBlockSize);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    dostext::LineReader lines(reader);
    UniqueNames names;
    std::string_view read;
    std::uint64_t number = 0;
    bool inComment = false;
    std::uint64_t commentLine = 0;  // where the comment that goes on began
    std::string line;
    while (lines.next(read)) {
        ++number;
        std::size_t at = read.find_first_not_of(" \t");
        if (!inComment && at != std::string_view::npos && read[at] == '#') {
            continue;
        }
        line.assign(read);
        const bool wasInComment = inComment;
        blankComments(line, inComment);
        if (inComment && !wasInComment) {
            commentLine = number;
        }
        at = line.find_first_not_of(" \t");
        if (at == std::string::npos) {
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end])) {
            ++end;
        }
        const std::string name = line.substr(at, end - at);
        const bool identifier = constgen::isIdentifier(name);
        std::string_view expression = std::string_view(line).substr(end);
        while (!expression.empty() && isBlank(expression.front())) {
            expression.remove_prefix(1);
        }
        while (!expression.empty() && isBlank(expression.back())) {
            expression.remove_suffix(1);
        }
        const std::uint64_t column = static_cast<std::uint64_t>(expression.data() - line.data()) + 1;
        if (!identifier) {
            list.problems.push_back({number, "\"" + name + "\" is no name: letters, digits and _, not a digit first"});
        } else if (expression.empty()) {
            list.problems.push_back({number, name + " has no expression"});
        } else if (std::optional<LineProblem> twice = names.take(name, number)) {
            list.problems.push_back(std::move(*twice));
        } else if (!bracketsPair(expression)) {
            list.problems.push_back(
                {number, name + ": not an integer constant expression (its brackets do not pair)", column});
        } else {
            list.constants.push_back(
                {name, std::string(expression), number, column, namesIdentifier(expression, "offsetof")});
        }
    }
    if (inComment) {
        list.problems.push_back({commentLine, "a comment (\"/*\") that does not end"});
    }
    return list;
}

}  // namespace constgen_probe
