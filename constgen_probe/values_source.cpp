#include "values_source.h"

#include "c_spelling.h"
#include "values_object.h"

namespace constgen_probe {

namespace {

using namespace values_format;

// dosdefine_constant(i, ...) in C: dosdefine_one(i, e) for an expression of
// one part, else dosdefine_many(i, ...) (up to 32 commas outside
// parentheses; more is no expression either way).
std::string countingMacro() {
    std::string macro = "#define dosdefine_count_(";
    for (int i = 1; i <= 32; ++i) {
        macro += "a" + std::to_string(i) + ", ";
    }
    macro += "chosen, ...) chosen\n#define dosdefine_constant(i, ...) dosdefine_count_(__VA_ARGS__";
    for (int i = 0; i < 31; ++i) {
        macro += ", dosdefine_many";
    }
    return macro + ", dosdefine_one, ~)(i, __VA_ARGS__)\n";
}

std::string hexadecimal(std::uint64_t value) { return "0x" + hexDigits(value, 16) + "ULL"; }

// A line marker, which preprocessed text takes where it takes no #line.
std::string lineMarker(std::uint64_t line, std::string_view inputName) {
    return "# " + std::to_string(line) + " " + quotedForC(inputName) + "\n";
}

// GCC looks an enumerator up in its type in time that grows with the
// enumeration: it checks the names of large ones by their scope only, but
// for those the scanner was unsure of.
constexpr std::size_t kLargeEnumeration = 1024;

}  // namespace

const std::string_view kPreparedTrailer =
    "#if defined(__SIZEOF_INT128__)\n"
    "__extension__ typedef __int128 dosdefine_value_t;\n"
    "#else\n"
    "__extension__ typedef unsigned long long dosdefine_value_t;\n"
    "#endif\n"
    "#if defined(__clang__)\n"
    "typedef int dosdefine_clang;\n"
    "#endif\n"
    "#if defined(__cplusplus) && __cplusplus >= 201103L\n"
    "typedef int dosdefine_cxx11;\n"
    "#endif\n";

std::optional<std::string> includeDirective(std::string_view headerName) {
    const std::string name(headerName);
    if (headerName.find_first_of("\"\n\r") == std::string_view::npos) {
        return "#include \"" + name + "\"\n";
    }
    if (headerName.find_first_of(">\n\r") == std::string_view::npos) {
        return "#include <" + name + ">\n";
    }
    return std::nullopt;
}

TargetFacts factsOf(std::string_view preprocessedEnd) {
    TargetFacts facts;
    facts.int128 = preprocessedEnd.find("__int128 dosdefine_value_t") != std::string_view::npos;
    facts.clang = preprocessedEnd.find("int dosdefine_clang;") != std::string_view::npos;
    facts.cxx11 = preprocessedEnd.find("int dosdefine_cxx11;") != std::string_view::npos;
    return facts;
}

std::string valuesDefinitions(std::string_view inputName, const std::vector<Enumeration>& enumerations,
                              std::uint64_t identity, SourceLanguage language, TargetFacts facts) {
    const bool cxx = language == SourceLanguage::Cxx;
    std::size_t count = 0;
    for (const Enumeration& enumeration : enumerations) {
        count += enumeration.enumerators.size();
    }
    // A 128-bit element holds every value exactly; without one, a value is
    // its low 64 bits and its sign.
    auto element = [&](const std::string& v) {
        return facts.int128 ? v : "(dosdefine_value_t)(" + v + "), (" + v + ") < 0";
    };
    // In C++ each name is looked up in its enumeration's type (GCC does that
    // from C++11 on; before, it compares the types, keeping the name's own
    // type for the value: a sum with sizeof would make it unsigned).
    auto named = [&](std::size_t e, const Enumeration& enumeration, const Enumerator& enumerator,
                     const std::string& name) {
        const std::string type = "dosdefine_e" + std::to_string(e);
        std::string scoped = enumeration.scope + name;
        // A name the scanner was unsure of is checked whatever it costs.
        if (!facts.clang && enumeration.enumerators.size() > kLargeEnumeration && !enumerator.uncertain) {
            return scoped;
        }
        if (facts.clang || facts.cxx11) {
            return type + "::" + name;
        }
        return "(sizeof(char[__is_same(__typeof__(" + scoped + "), " + type + ") ? 1 : -1]), " + scoped + ")";
    };
    std::string source = "\n";
    if (cxx) {
        // Each enumeration's type, named by its first enumerator: a name
        // that is no enumerator of it fails the lookup in it.
        for (std::size_t e = 0; e < enumerations.size(); ++e) {
            const Enumeration& enumeration = enumerations[e];
            if (!enumeration.enumerators.empty()) {
                source += lineMarker(enumeration.line, inputName);
                source += "typedef __typeof__(" + enumeration.scope +
                          universalName(enumeration.enumerators.front().name) + ") dosdefine_e" + std::to_string(e) +
                          ";\n";
            }
        }
    }
    // In C++ a static array may be initialised at run time, which would
    // leave the object without the values: constexpr makes a name that is
    // no constant the compiler's error (before C++11, the lookup in the
    // enumeration's type does).
    source += std::string("static ") + (cxx && facts.cxx11 ? "constexpr" : "const") +
              " dosdefine_value_t dosdefine_values[] __attribute__((__used__)) = {\n";
    source += hexadecimal(kMarker) + ", " + hexadecimal(kSecondMarker) + ", sizeof(dosdefine_value_t), " +
              hexadecimal(identity) + ", " + std::to_string(count) + ", " + std::to_string(enumerations.size()) + ",\n";
    for (const EnumeratorAt& each : everyEnumerator(enumerations)) {
        const std::string name = universalName(each.enumerator.name);
        source += lineMarker(each.line(), inputName);
        source += element(cxx ? named(each.enumerationIndex, each.enumeration, each.enumerator, name) : name) + ",\n";
    }
    // The widest type of each enumeration: in C++ the enumeration's own; in
    // C each enumerator has a type of its own, and the sum has the widest.
    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        const Enumeration& enumeration = enumerations[e];
        if (enumeration.enumerators.empty()) {
            source += "sizeof(int),\n";
        } else if (cxx) {
            source += "sizeof(dosdefine_e" + std::to_string(e) + "),\n";
        } else {
            source += lineMarker(enumeration.line, inputName) + "sizeof(0";
            for (const Enumerator& enumerator : enumeration.enumerators) {
                source += " + " + universalName(enumerator.name);
            }
            source += "),\n";
        }
    }
    source += hexadecimal(kEndMarker) + "};\n";
    return source;
}

std::string constantsDefinitions(std::string_view constantsName, const std::vector<NamedConstant>& constants,
                                 std::uint64_t identity) {
    // Each expression stands once in the source, in the declaration of a
    // constant of its own type (dosdefine_c<i>), so that an error in it is
    // the compiler's once, at its line; the array names the constant alone,
    // and says whether it is an integer constant, for define to say so at
    // the expression's column.
    std::string source =
        // Clang classes a _BitInt with the types it has no class for
        // (vectors): such a value compared with 0 is an int or a bool, as
        // only an integer's is, and the comparison is made only for that
        // class, so that no other type (a struct) meets an ==.
        "#if defined(__clang__)\n"
        "#define dosdefine_bit_int(v) (__builtin_classify_type(v) == -1 && "
        "__builtin_classify_type(__builtin_choose_expr(__builtin_classify_type(v) == -1, (v), 0) == 0) >= 1 && "
        "__builtin_classify_type(__builtin_choose_expr(__builtin_classify_type(v) == -1, (v), 0) == 0) <= 4)\n"
        "#else\n"
        "#define dosdefine_bit_int(v) 0\n"
        "#endif\n"
        "#if !defined(__cplusplus)\n"
        // In C the constants are a function's: one whose declaration fails
        // leaves the enumerator of its name outside, so that the array meets
        // no second error. The preprocessor counts the parts of an
        // expression after its macros: a comma outside parentheses makes two.
        "struct dosdefine_comma { int none; };\n" +
        countingMacro() +
        "#define dosdefine_one(i, e) const __auto_type dosdefine_c##i = (e);\n"
        "#define dosdefine_many(i, ...) const struct dosdefine_comma dosdefine_c##i = {0};\n"
        "#define dosdefine_begin __attribute__((__used__)) static void dosdefine_constants(void) {\n"
        "#define dosdefine_end }\n"
        "#define dosdefine_is_comma(v) __builtin_types_compatible_p(__typeof__(v), const struct dosdefine_comma)\n"
        // The constants are automatic: one that is no constant fails only
        // where the static array reads it, which GCC says for each. Clang
        // tells whether one is a constant, and the array does not read it.
        "#define dosdefine_class(v) ((__builtin_classify_type(v) >= 1 && __builtin_classify_type(v) <= 4) || "
        "dosdefine_bit_int(v))\n"
        "#if defined(__clang__)\n"
        "#define dosdefine_integer(v) (dosdefine_class(v) && __builtin_constant_p(v))\n"
        "#else\n"
        "#define dosdefine_integer(v) dosdefine_class(v)\n"
        "#endif\n"
        "#define dosdefine_as_value(v) __builtin_choose_expr(dosdefine_integer(v), (v), 0)\n"
        // The sign from the type alone: a second read of the value would be
        // a second error for one that is no constant.
        "#define dosdefine_sign(v) ((__typeof__(dosdefine_as_value(v)))-1 < 0 ? 2 : 0)\n"
        "#define dosdefine_array static const\n"
        "#elif __cplusplus >= 201103L\n"
        // A call takes a template's arguments as one, and the parts of an
        // expression with a comma outside parentheses as two, which the
        // second form takes. The value may be a run time's, which
        // __builtin_constant_p tells. Every test of the constant deduces its
        // type: an argument of a template named for a declaration that
        // failed would be another error.
        "struct dosdefine_comma {};\n"
        "template <class T> constexpr T dosdefine_one(T v) { return v; }\n"
        "template <class A, class B, class... R> constexpr dosdefine_comma dosdefine_one(A, B, R...) "
        "{ return dosdefine_comma(); }\n"
        "template <class T> struct dosdefine_type {\n"
        "    static T& make();\n"
        "    enum { integral = __builtin_classify_type(make()) >= 1 && __builtin_classify_type(make()) <= 4 };\n"
        "};\n"
        "template <bool> struct dosdefine_pick {\n"
        "    template <class T> static constexpr dosdefine_value_t value(const T&) { return 0; }\n"
        "    template <class T> static constexpr bool negative(const T&) { return false; }\n"
        "};\n"
        "template <> struct dosdefine_pick<true> {\n"
        "    template <class T> static constexpr dosdefine_value_t value(const T& v) { return (dosdefine_value_t)v; }\n"
        "    template <class T> static constexpr bool negative(const T& v) { return v < static_cast<T>(0); }\n"
        "};\n"
        "template <class T> constexpr bool dosdefine_integral(const T&) { return dosdefine_type<T>::integral; }\n"
        "template <class T> constexpr dosdefine_value_t dosdefine_read(const T& v) "
        "{ return dosdefine_pick<dosdefine_type<T>::integral>::value(v); }\n"
        "template <class T> constexpr bool dosdefine_below_zero(const T& v) "
        "{ return dosdefine_pick<dosdefine_type<T>::integral>::negative(v); }\n"
        "template <class T> constexpr bool dosdefine_is_comma(const T&) { return false; }\n"
        "constexpr bool dosdefine_is_comma(const dosdefine_comma&) { return true; }\n"
        "#define dosdefine_constant(i, ...) static const auto dosdefine_c##i = dosdefine_one(__VA_ARGS__);\n"
        "#define dosdefine_begin\n"
        "#define dosdefine_end\n"
        "#if defined(__clang__)\n"
        "#define dosdefine_integer(v) (dosdefine_bit_int(v) || (dosdefine_integral(v) && "
        "__builtin_constant_p(dosdefine_read(v))))\n"
        "#define dosdefine_as_value(v) (dosdefine_integer(v) ? "
        "(dosdefine_value_t)__builtin_choose_expr(dosdefine_bit_int(v), (v), dosdefine_read(v)) : 0)\n"
        "#define dosdefine_sign(v) (dosdefine_integer(v) && (dosdefine_bit_int(v) ? "
        "__builtin_choose_expr(dosdefine_bit_int(v), (v), 0) < 0 : dosdefine_below_zero(v)))\n"
        "#else\n"
        "#define dosdefine_integer(v) (dosdefine_integral(v) && __builtin_constant_p(dosdefine_read(v)))\n"
        "#define dosdefine_as_value(v) (dosdefine_integer(v) ? dosdefine_read(v) : 0)\n"
        "#define dosdefine_sign(v) (dosdefine_integer(v) && dosdefine_below_zero(v))\n"
        "#endif\n"
        "#define dosdefine_array static constexpr\n"
        "#else\n"
        // Before C++11 there is no auto: the expression stands twice, and an
        // enumerator's value refuses one that is no integer constant, which
        // a static array would otherwise take at run time.
        "#define dosdefine_constant(i, ...) static const __typeof__((__VA_ARGS__)) dosdefine_c##i = (__VA_ARGS__); "
        "enum { dosdefine_r##i = dosdefine_c##i };\n"
        "#define dosdefine_begin\n"
        "#define dosdefine_end\n"
        "#define dosdefine_is_comma(v) 0\n"
        "#define dosdefine_integer(v) 1\n"
        "#define dosdefine_as_value(v) (v)\n"
        "#define dosdefine_sign(v) ((v) < 0)\n"
        "#define dosdefine_array static const\n"
        "#endif\n"
        "#if defined(__SIZEOF_INT128__)\n"
        "#define dosdefine_value(v) (dosdefine_value_t)dosdefine_as_value(v)\n"
        "#else\n"
        "#define dosdefine_value(v) (dosdefine_value_t)dosdefine_as_value(v), dosdefine_sign(v)\n"
        "#endif\n"
        "#define dosdefine_width(v) (dosdefine_is_comma(v) ? " +
        std::to_string(kTopLevelCommaWidth) + "ULL : dosdefine_integer(v) ? sizeof(v) : 0)\n";
    const std::string name = quotedForC(constantsName);
    auto at = [&](const NamedConstant& constant) {
        return "#line " + std::to_string(constant.line) + " " + name + "\n";
    };
    auto number = [](std::size_t i) { return std::to_string(i); };
    if (!constants.empty()) {
        source += "#if !defined(__cplusplus)\nenum {";
        for (std::size_t i = 0; i < constants.size(); ++i) {
            source += std::string(i == 0 ? " " : ", ") + "dosdefine_c" + number(i) + " = 0";
        }
        source += " };\n#endif\n";
    }
    source += "dosdefine_begin\n";
    // Without offsetof (<stddef.h> not included) the expression is not
    // compiled at all: its errors would not say what is missing.
    auto missing = [&](std::size_t i) { return "dosdefine_missing_" + number(i); };
    for (std::size_t i = 0; i < constants.size(); ++i) {
        const NamedConstant& constant = constants[i];
        const std::string declaration = "dosdefine_constant(" + number(i) + ", " + constant.expression + ")\n";
        if (constant.namesOffsetof) {
            source += "#if !defined(offsetof)\n#define " + missing(i) + "\ndosdefine_constant(" + number(i) +
                      ", 0)\n#else\n" + at(constant) + declaration + "#endif\n";
        } else {
            source += at(constant) + declaration;
        }
    }
    source += "dosdefine_array dosdefine_value_t dosdefine_values[] __attribute__((__used__)) = {\n";
    source += hexadecimal(kMarker) + ", " + hexadecimal(kSecondMarker) + ", sizeof(dosdefine_value_t), " +
              hexadecimal(identity) + ", " + number(constants.size()) + ", " + number(constants.size()) + ",\n";
    for (std::size_t i = 0; i < constants.size(); ++i) {
        source += at(constants[i]) + "dosdefine_value(dosdefine_c" + number(i) + "),\n";
    }
    for (std::size_t i = 0; i < constants.size(); ++i) {
        const std::string width = at(constants[i]) + "dosdefine_width(dosdefine_c" + number(i) + "),\n";
        if (constants[i].namesOffsetof) {
            source += "#if defined(" + missing(i) + ")\n" + std::to_string(kNoOffsetofWidth) + "ULL,\n#else\n" + width +
                      "#endif\n";
        } else {
            source += width;
        }
    }
    source += hexadecimal(kEndMarker) + "};\ndosdefine_end\n";
    return source;
}

}  // namespace constgen_probe
