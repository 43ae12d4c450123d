// OUTPUT defines each name once: one bare name, one value, whether the names
// are a header's enumerators (OUTPUT holds no scopes) or a file's constants.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preprocessed_enums.h"

namespace constgen_probe {

// What fails at a line of the header or of the constants' file.
struct LineProblem {
    std::uint64_t line;
    std::string text;
    std::uint64_t column = 0;  // 0: the line as a whole
};

// The names of one OUTPUT, taken in order.
class UniqueNames {
public:
    // Takes `name`, given at `line`; when it was given before, the problem to
    // say at `line`.
    std::optional<LineProblem> take(std::string_view name, std::uint64_t line) {
        auto [first, added] = lines_.emplace(std::string(name), line);
        if (added) {
            return std::nullopt;
        }
        return LineProblem{line, std::string(name) + " is given twice, at line " + std::to_string(first->second) +
                                     " and here: OUTPUT can hold only one"};
    }

private:
    std::map<std::string, std::uint64_t, std::less<>> lines_;
};

// Every enumerator of `enumerations` whose name came before, at its line.
inline std::vector<LineProblem> repeatedNames(const std::vector<Enumeration>& enumerations) {
    UniqueNames names;
    std::vector<LineProblem> problems;
    for (const EnumeratorAt& each : everyEnumerator(enumerations)) {
        if (std::optional<LineProblem> problem = names.take(each.enumerator.name, each.line())) {
            problems.push_back(std::move(*problem));
        }
    }
    return problems;
}

}  // namespace constgen_probe
