/*
 * Walks the header's text once and looks up each member line among the compiler's enumerators,
 * indexed by name beforehand together with their values. The walk also records which enumerators
 * got a line and which enumerations had a block opened. A second pass over the enumerations needs
 * both records complete to tell what the text left out, and the messages of the two passes are
 * then put in line order.
 */
#include "constants_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "enum_rules.h"
#include "line_reader.h"

namespace constgen_probe {

namespace {

// `enumerator` points into the caller's enumerations. Its address serves as the enumerator's
// identity, which tells two of the same name apart.
struct Known {
    std::size_t enumeration;
    const Enumerator* enumerator;
    Value value;
};

std::string writes(std::string_view member, std::uint64_t number) {
    return "constgen writes \"" + std::string(constgen::kDefine) + std::string(member) + " " + std::to_string(number) +
           "\"";
}

// The sign is tested first: constgen's number is unsigned, so a negative value never matches it,
// whatever its magnitude.
bool equals(Value value, std::uint64_t number) { return !value.negative && value.magnitude == number; }

}  // namespace

CheckResult checkConstants(dostext::DosReader& header, const std::vector<Enumeration>& enumerations,
                           const std::vector<Value>& values) {
    CheckResult result;
    // A multimap, since enumerators of different enumerations may share a name; the line number
    // chooses between them later.
    std::multimap<std::string, Known, std::less<>> byName;
    std::map<std::uint64_t, std::size_t> byLine;  // the line of an `enum` keyword
    std::size_t valueIndex = 0;
    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        byLine.emplace(enumerations[e].line, e);
        for (const Enumerator& enumerator : enumerations[e].enumerators) {
            // The index runs on from one enumeration to the next: after one of two enumerators,
            // the next one starts at values[2]. Too few values make at() throw.
            byName.emplace(enumerator.name, Known{e, &enumerator, values.at(valueIndex++)});
        }
    }
    // Adds the message only. The callers raise the counters, because a wrong line and a missing
    // line are counted apart and passed() looks at both.
    auto error = [&](std::uint64_t line, std::string text) {
        result.messages.push_back({line, true, std::move(text)});
    };

    std::set<const Enumerator*> defined;
    std::set<std::size_t> converted;  // enumerations with a block of constgen's
    dostext::LineReader lines(header);
    constgen::BlockGrammar grammar;
    std::uint64_t lineNumber = 0;
    std::string_view line;
    while (lines.next(line)) {
        ++lineNumber;
        // Every line goes through the one grammar object, in file order, before any is skipped.
        const constgen::BlockGrammar::Line member = grammar.take(line);
        if (member.role == constgen::BlockGrammar::Role::Opening) {
            if (auto found = byLine.find(lineNumber); found != byLine.end()) {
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
            const Known* only = nullptr;
            int spelt = 0;
            for (const auto& [known, entry] : byName) {
                if (entry.enumerator->line == lineNumber) {
                    only = &entry;
                    ++spelt;
                    defined.insert(entry.enumerator);
                }
            }
            std::string text = "not a plain member name; " + writes(member.member, member.number);
            // With two enumerators on the line, one number can't be set against one value, so the
            // message names neither.
            if (spelt == 1) {
                text += ", the enumeration gives " + only->enumerator->name + " " + shown(only->value);
            }
            error(lineNumber, text);
            ++result.wrongMemberLines;
            continue;
        }
        auto [first, last] = byName.equal_range(name);
        if (first == last) {
            error(lineNumber, std::string(name) +
                                  ": the compiler sees no enumerator of that name in this header (hidden by an "
                                  "#if, or misspelt); " +
                                  writes(name, member.number));
            ++result.wrongMemberLines;
            continue;
        }
        // The entry on this very line wins. If there is none, the first stands, which is the
        // earliest in the order of the enumerations.
        const Known* known = &first->second;
        for (auto it = first; it != last; ++it) {
            if (it->second.enumerator->line == lineNumber) {
                known = &it->second;
            }
        }
        // Marked even if the number turns out wrong, so that the second pass doesn't also report
        // it as having no line.
        defined.insert(known->enumerator);
        if (!equals(known->value, member.number)) {
            error(lineNumber, std::string(name) + ": constgen numbers it " + std::to_string(member.number) +
                                  ", the enumeration gives it " + shown(known->value));
            ++result.wrongMemberLines;
        }
    }

    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        const Enumeration& enumeration = enumerations[e];
        // A warning raises no counter, so passed() can still be true. An enumeration with neither
        // a block nor enumerators is passed over silently by the next test.
        if (converted.count(e) == 0 && !enumeration.enumerators.empty()) {
            result.messages.push_back({enumeration.line, false,
                                       "constgen converts no line of this enumeration (its first enumerator is " +
                                           enumeration.enumerators.front().name +
                                           "): only a line that is exactly \"typedef enum {\" opens a block"});
            continue;
        }
        if (converted.count(e) == 0) {
            continue;
        }
        for (const Enumerator& enumerator : enumeration.enumerators) {
            if (defined.count(&enumerator) == 0) {
                // An enumerator whose line is 0 is reported at its enumeration's line.
                error(enumerator.line > 0 ? enumerator.line : enumeration.line,
                      enumerator.name + ": an enumerator that constgen writes no line for");
                ++result.enumeratorsWithoutLine;
            }
        }
    }
    // The second pass appends its messages after those of the walk, whatever their lines. A stable
    // sort keeps messages for the same line in the order they were found.
    std::stable_sort(result.messages.begin(), result.messages.end(),
                     [](const CheckMessage& a, const CheckMessage& b) { return a.line < b.line; });
    return result;
}

}  // namespace constgen_probe
