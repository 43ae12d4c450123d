#include "program_check.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "c_spelling.h"
#include "values_source.h"

namespace constgen_probe {

namespace {

constexpr std::uint64_t kLow32 = 0xFFFFFFFFULL;
constexpr std::uint64_t kIntMax = 0x7FFFFFFFULL;
// The largest line number #line takes in C90 and C++98.
constexpr std::uint64_t kOldLineLimit = 32767;

// A number of at most 32 bits as a constant that every standard reads as
// that number: beyond int's range with U, whose type is then unsigned.
std::string constant32(std::uint64_t magnitude, bool negative) {
    if (negative) {
        return magnitude > kIntMax ? "(-2147483647 - 1)" : "-" + std::to_string(magnitude);
    }
    return std::to_string(magnitude) + (magnitude > kIntMax ? "U" : "");
}

// Whether the expression `x` has the value `value`, as an integer constant
// expression that is 1 or 0.
std::string holds(const std::string& x, Value value) {
    if (value.magnitude == 0) {
        return x + " == 0";
    }
    // The sign first: a conversion to an unsigned type of the other operand
    // would make a negative value equal to a positive one.
    const std::string sign = x + (value.negative ? " < 0" : " > 0");
    const bool within32 = value.negative ? value.magnitude <= kIntMax + 1 : value.magnitude <= kLow32;
    if (within32) {
        return sign + " && " + x + " == " + constant32(value.magnitude, value.negative);
    }
    // Two's complement halves of the 64-bit value; the shifts in two steps,
    // so that a type of 32 bits is never shifted by its width.
    const std::uint64_t bits = value.negative ? ~value.magnitude + 1 : value.magnitude;
    const std::uint64_t high = bits >> 32;
    const std::uint64_t low = bits & kLow32;
    const std::string highConstant = value.negative ? constant32((~high + 1) & kLow32, true) : constant32(high, false);
    return sign + " && (" + x + " >> 16 >> 16) == " + highConstant + " && (" + x +
           " & 4294967295U) == " + std::to_string(low) + "U";
}

// `text` with every byte that can't stand in an identifier made "_".
std::string identifierPart(std::string_view text) {
    std::string part;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        part += plain ? c : '_';
    }
    return part;
}

// `#line`, where the standard takes it: C90 and C++98 take no line above
// 32767, and their compiles lose only the line there.
// The parts one after the other, in one allocation's worth of appends.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

std::string lineDirective(std::uint64_t line, const std::string& file) {
    std::string directive = "#line " + std::to_string(line) + " " + file + "\n";
    if (line <= kOldLineLimit) {
        return directive;
    }
    return "#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L || defined(__cplusplus)\n" + directive +
           "#endif\n";
}

// A value that differs is one error: the warnings that a difference may
// bring with it (the comparison of an unsigned value with 0 or of a masked
// one, a negative bound's narrowing to size_t) would be errors of their own
// under -Werror. None of them is given for values that are the program's;
// Clang's -Wc++98-compat would call static_assert itself one.
constexpr const char* kWarningsOfADifference =
    "#if defined(__clang__)\n"
    "#pragma clang diagnostic ignored \"-Wc++98-compat\"\n"
    "#pragma clang diagnostic ignored \"-Wsign-compare\"\n"
    "#pragma clang diagnostic ignored \"-Wsign-conversion\"\n"
    "#pragma clang diagnostic ignored \"-Wtautological-compare\"\n"
    "#pragma clang diagnostic ignored \"-Wtautological-unsigned-zero-compare\"\n"
    "#pragma clang diagnostic ignored \"-Wc++11-narrowing\"\n"
    "#elif defined(__GNUC__)\n"
    "#pragma GCC diagnostic ignored \"-Wtype-limits\"\n"
    "#pragma GCC diagnostic ignored \"-Wsign-compare\"\n"
    "#pragma GCC diagnostic ignored \"-Wtautological-compare\"\n"
    "#if defined(__cplusplus)\n"
    "#pragma GCC diagnostic ignored \"-Wnarrowing\"\n"
    "#endif\n"
    "#endif\n";

constexpr const char* kCxx11 = "#if defined(__cplusplus) && __cplusplus >= 201103L\n";

}  // namespace

std::string programCheckSource(std::string_view input, std::string_view outputName, const EnumerationList& list,
                               const std::vector<Value>& values) {
    const bool constants = !list.expressions.empty();
    const std::string linesOf = quotedForC(list.linesOf);
    const std::string output = identifierPart(outputName);
    // From C++11 on static_assert says it in words.
    std::string source =
        "/* Made with the header of values beside it: the program's compile holds each value against its own. */\n" +
        std::string(kWarningsOfADifference) +
        (list.includedAs.empty() ? includeDirective(input).value_or("#error the header's name can't be included\n")
                                 : "#include <" + list.includedAs + ">\n");
    for (const EnumeratorAt& each : everyEnumerator(list.enumerations)) {
        const Enumerator& enumerator = each.enumerator;
        const std::size_t index = each.index;
        const std::string x = constants ? "(" + list.expressions[index] + ")"
                                        : "(" + each.enumeration.scope + universalName(enumerator.name) + ")";
        const Value value = values[index];
        // What the compiler's error shows: OUTPUT, the name (the array's,
        // when it is ASCII) and what went wrong.
        const std::string name = identifierPart(enumerator.name) == enumerator.name ? enumerator.name : "name";
        const std::string message = quotedForC(joined(
            {outputName, " gives ", enumerator.name, " ", shown(value), ": the chain's compile and this one differ"}));
        const std::string line = lineDirective(each.line(), linesOf);
        const std::string condition = holds(x, value);
        const std::string array = joined({"dosdefine_", std::to_string(index), "_", output, "_says_", name, "_is_",
                                          value.negative ? "minus_" : "", std::to_string(value.magnitude),
                                          "_where_the_chain_s_compile_and_this_one_differ"});
        // An enumerator is the enumerator, though a macro of its name follows
        // it (OUTPUT gives the enumerator's value): the macro is set aside.
        const bool macroProof = !constants && name == enumerator.name;
        if (macroProof) {
            source += joined({"#pragma push_macro(\"", name, "\")\n#undef ", name, "\n"});
        }
        source += joined({kCxx11, line, "static_assert(", condition, ", ", message, ");\n#else\n", line,
                          "typedef char ", array, "[(", condition, ") ? 1 : -1];\n#endif\n"});
        if (macroProof) {
            source += joined({"#pragma pop_macro(\"", name, "\")\n"});
        }
    }
    return source;
}

}  // namespace constgen_probe
