/*
 * Splits each line by hand into a name and an expression, then puts it either among the constants
 * or, with its line number and a reason, among the problems. A bad line doesn't end the reading,
 * so the lines after it are still judged. Both lists keep the order of the lines.
 */
#include "constant_list.h"

#include <map>
#include <string_view>
#include <vector>

#include "dos_reader.h"
#include "line_reader.h"
#include "text_limits.h"

namespace constgen_probe {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool startsName(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool continuesName(char c) { return startsName(c) || (c >= '0' && c <= '9'); }

}  // namespace

ConstantList readConstants(dostext::ByteSource& source) {
    ConstantList list;
    std::vector<char> buffer(dostext::kBlockSize);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    dostext::LineReader lines(reader);
    std::map<std::string, std::uint64_t, std::less<>> seen;
    std::string_view line;
    std::uint64_t number = 0;
    while (lines.next(line)) {
        // Counted before anything is skipped, so comments and blank lines count too.
        ++number;
        std::size_t at = 0;
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        if (at == line.size() || line[at] == '#') {
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end])) {
            ++end;
        }
        // Never empty, as the test above left `at` on a non-blank character: name[0] exists.
        const std::string name(line.substr(at, end - at));
        bool identifier = startsName(name[0]);
        for (char c : name) {
            identifier = identifier && continuesName(c);
        }
        std::string_view expression = line.substr(end);
        while (!expression.empty() && isBlank(expression.front())) {
            expression.remove_prefix(1);
        }
        while (!expression.empty() && isBlank(expression.back())) {
            expression.remove_suffix(1);
        }
        if (!identifier) {
            list.problems.push_back({number, "\"" + name + "\" is no name: letters, digits and _, not a digit first"});
        } else if (expression.empty()) {
            list.problems.push_back({number, name + " has no expression"});
        } else if (auto [first, added] = seen.emplace(name, number); !added) {
            list.problems.push_back(
                {number, name + " is given twice, at line " + std::to_string(first->second) + " and here"});
        } else {
            list.constants.push_back({name, std::string(expression), number});
        }
    }
    return list;
}

}  // namespace constgen_probe
