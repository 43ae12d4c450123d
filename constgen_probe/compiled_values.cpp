#include "compiled_values.h"

#include <algorithm>
#include <array>

namespace constgen_probe {

namespace {

// Begin and end the array. No text: no symbol or debugging name can be
// taken for them.
constexpr std::uint64_t kMarker = 0xD05DEF1E5A17C0DEULL;
constexpr std::uint64_t kSecondMarker = 0x5EC0DE0FCA11ED01ULL;
constexpr std::uint64_t kEndMarker = 0xE4DDEF1E5A17C0DEULL;
// Elements before the values: both markers, the width, the identity, the
// counts.
constexpr std::size_t kHead = 6;

// A value's second element, without a 128-bit type, when it says only that
// the value's type is signed and no wider than 64 bits: the low bits' top
// bit is its sign.
constexpr std::uint64_t kSignedType = 2;

// The widths of a constant's element that are no type's: its expression is
// two or more (a comma outside parentheses), or names offsetof undeclared.
constexpr std::uint64_t kTopLevelCommaWidth = 0x100000001ULL;
constexpr std::uint64_t kNoOffsetofWidth = 0x100000002ULL;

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

std::uint64_t lineOf(const Enumerator& enumerator, const Enumeration& enumeration) {
    return enumerator.line > 0 ? enumerator.line : enumeration.line;
}

// The bytes of the object, and where the array was found in them.
class ArrayView {
public:
    ArrayView(std::string_view bytes, std::size_t at, bool bigEndian, std::size_t width)
        : bytes_(bytes), at_(at), bigEndian_(bigEndian), width_(width) {}

    std::size_t width() const { return width_; }
    // Whether element `index` lies within the bytes.
    bool holds(std::size_t index) const {
        std::size_t begin = at_ + index * width_ - (bigEndian_ && width_ == 16 ? 8 : 0);
        return begin <= bytes_.size() && bytes_.size() - begin >= width_;
    }
    std::uint64_t low(std::size_t index) const { return word(at_ + index * width_); }
    std::uint64_t high(std::size_t index) const {
        return word(bigEndian_ ? at_ + index * width_ - 8 : at_ + index * width_ + 8);
    }

private:
    std::uint64_t word(std::size_t offset) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            auto byte = static_cast<unsigned char>(bytes_[offset + (bigEndian_ ? i : 7 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    std::string_view bytes_;
    std::size_t at_;
    bool bigEndian_;
    std::size_t width_;
};

std::array<char, 8> bytesOf(std::uint64_t value, bool bigEndian) {
    std::array<char, 8> bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[bigEndian ? 7 - i : i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Every array of the markers in `bytes`: its view, or none where the
// markers do not continue as an array of ours.
std::vector<ArrayView> arraysIn(std::string_view bytes) {
    std::vector<ArrayView> found;
    for (bool bigEndian : {false, true}) {
        const std::array<char, 8> marker = bytesOf(kMarker, bigEndian);
        const std::string_view needle(marker.data(), marker.size());
        for (std::size_t at = bytes.find(needle); at != std::string_view::npos; at = bytes.find(needle, at + 1)) {
            for (std::size_t width : {std::size_t{8}, std::size_t{16}}) {
                if (bigEndian && width == 16 && at < 8) {
                    continue;
                }
                ArrayView view(bytes, at, bigEndian, width);
                if (view.holds(kHead - 1) && view.low(1) == kSecondMarker && view.low(2) == width) {
                    found.push_back(view);
                }
            }
        }
    }
    return found;
}

struct Decoded {
    bool valid;
    Value value;
};

Decoded decoded(const ArrayView& array, std::size_t first) {
    if (array.width() == 16) {
        std::uint64_t high = array.high(first);
        std::uint64_t low = array.low(first);
        if (high == 0) {
            return {true, {false, low}};
        }
        if (high == ~std::uint64_t{0} && low >= (std::uint64_t{1} << 63)) {
            return {true, {true, ~low + 1}};
        }
        return {false, {false, 0}};
    }
    std::uint64_t low = array.low(first);
    std::uint64_t negative = array.low(first + 1);
    if (negative == 0 || (negative == kSignedType && low < (std::uint64_t{1} << 63))) {
        return {true, {false, low}};
    }
    if (negative == kSignedType) {
        return {true, {true, ~low + 1}};
    }
    if (negative == 1 && low >= (std::uint64_t{1} << 63)) {
        return {true, {true, ~low + 1}};
    }
    return {false, {false, 0}};
}

bool sameValues(const CompiledValues& a, const CompiledValues& b) {
    return a.tooWide == b.tooWide && a.outOfRange == b.outOfRange &&
           std::equal(a.refused.begin(), a.refused.end(), b.refused.begin(), b.refused.end(),
                      [](Refused x, Refused y) { return x.index == y.index && x.why == y.why; }) &&
           std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end(),
                      [](Value x, Value y) { return x.negative == y.negative && x.magnitude == y.magnitude; });
}

CompiledValues failed(std::string problem) {
    CompiledValues result;
    result.problem = std::move(problem);
    return result;
}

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
    for (std::size_t e = 0; e < enumerations.size(); ++e) {
        const Enumeration& enumeration = enumerations[e];
        for (const Enumerator& enumerator : enumeration.enumerators) {
            const std::string name = universalName(enumerator.name);
            source += lineMarker(lineOf(enumerator, enumeration), inputName);
            source += element(cxx ? named(e, enumeration, enumerator, name) : name) + ",\n";
        }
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

CompiledValues readValues(std::string_view object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations) {
    std::vector<ArrayView> arrays = arraysIn(object);
    if (arrays.empty()) {
        return failed(
            "it holds no values of ours: it is not the object of the values' compile as it stands "
            "(link-time optimisation left in its options, or another tool's output in its place)");
    }
    std::optional<CompiledValues> result;
    bool another = false;
    for (const ArrayView& array : arrays) {
        if (array.low(3) != identity) {
            another = true;
            continue;
        }
        const std::size_t perValue = array.width() == 16 ? 1 : 2;
        const std::size_t widths = kHead + values * perValue;
        if (array.low(4) != values || array.low(5) != enumerations || !array.holds(widths + enumerations) ||
            array.low(widths + enumerations) != kEndMarker) {
            return failed("its values are not those of this list of enumerations (made again since?)");
        }
        CompiledValues found;
        for (std::size_t i = 0; i < values; ++i) {
            Decoded value = decoded(array, kHead + i * perValue);
            if (!value.valid) {
                found.outOfRange.push_back(i);
            }
            found.values.push_back(value.value);
        }
        for (std::size_t e = 0; e < enumerations; ++e) {
            const std::uint64_t width = array.low(widths + e);
            if (width == 0) {
                found.refused.push_back({e, Refusal::NotAnIntegerConstant});
            } else if (width == kTopLevelCommaWidth) {
                found.refused.push_back({e, Refusal::TopLevelComma});
            } else if (width == kNoOffsetofWidth) {
                found.refused.push_back({e, Refusal::UndeclaredOffsetof});
            } else if (width > 8) {
                found.tooWide.push_back(e);
            }
        }
        // A copy elsewhere in the object (another section) must agree.
        if (result && !sameValues(*result, found)) {
            return failed("it holds two arrays of these values that disagree");
        }
        result = std::move(found);
    }
    if (!result) {
        return failed(another ? "it holds the values of another header or configuration, not of this one"
                              : "it holds no values of ours");
    }
    return *result;
}

CompiledValues readValues(dostext::ByteSource& object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations) {
    // Only the bytes around each marker are kept: the 8 before it (a
    // big-endian 128-bit element's high half) and as many after it as an
    // array of these values can take. Arrays may overlap such a stretch, so
    // the search goes on from each marker, not from the stretch's end.
    constexpr std::uint64_t kBefore = 8;
    const std::uint64_t longest = (kHead + 2 * values + enumerations + 1) * 16;
    const std::array<char, 8> little = bytesOf(kMarker, false);
    const std::array<char, 8> big = bytesOf(kMarker, true);
    struct Stretch {
        std::uint64_t begin;  // in the object
        std::uint64_t end;
        std::size_t padding;  // zeros for the part before the object's start
    };
    std::vector<Stretch> pending;
    std::string kept;
    std::string window;        // the object's bytes from `base` on
    std::uint64_t base = 0;    // where the window begins in the object
    std::uint64_t search = 0;  // where the next search begins in the object
    auto keep = [&](const Stretch& stretch) {
        kept.append(stretch.padding, '\0');
        std::uint64_t to = std::min<std::uint64_t>(stretch.end, base + window.size());
        kept.append(window, static_cast<std::size_t>(stretch.begin - base),
                    static_cast<std::size_t>(to - stretch.begin));
    };
    std::vector<char> block(std::size_t{64} * 1024);
    for (;;) {
        std::size_t read = object.read(block.data(), block.size());
        window.append(block.data(), read);
        for (;;) {
            std::size_t from = static_cast<std::size_t>(search - base);
            std::size_t at = std::min(window.find(std::string_view(little.data(), 8), from),
                                      window.find(std::string_view(big.data(), 8), from));
            if (at == std::string::npos) {
                // A marker may begin in the last 7 bytes.
                search = base + window.size() - std::min<std::size_t>(window.size(), 7);
                break;
            }
            std::uint64_t marker = base + at;
            std::uint64_t begin = marker < kBefore ? 0 : marker - kBefore;
            pending.push_back({begin, marker + longest, static_cast<std::size_t>(kBefore - (marker - begin))});
            search = marker + 1;
        }
        const bool ended = read == 0;
        while (!pending.empty() && (ended || pending.front().end <= base + window.size())) {
            keep(pending.front());
            pending.erase(pending.begin());
        }
        if (ended) {
            break;
        }
        std::uint64_t needed = search < kBefore ? 0 : search - kBefore;
        if (!pending.empty()) {
            needed = std::min(needed, pending.front().begin);
        }
        if (needed > base) {
            window.erase(0, static_cast<std::size_t>(needed - base));
            base = needed;
        }
    }
    return readValues(std::string_view(kept), identity, values, enumerations);
}

std::string spelt(Value value) {
    constexpr std::uint64_t kLongLongMax = (std::uint64_t{1} << 63) - 1;
    if (!value.negative) {
        return std::to_string(value.magnitude) + (value.magnitude > kLongLongMax ? "ULL" : "");
    }
    if (value.magnitude == (std::uint64_t{1} << 31)) {
        return "(-2147483647 - 1)";
    }
    if (value.magnitude == kLongLongMax + 1) {
        return "(-9223372036854775807LL - 1)";
    }
    return "-" + std::to_string(value.magnitude);
}

std::string shown(Value value) { return (value.negative ? "-" : "") + std::to_string(value.magnitude); }

std::string quotedForC(std::string_view text) {
    static constexpr char kOctal[] = "01234567";
    std::string quoted = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Always three digits: a digit that follows can't join the escape.
            quoted += '\\';
            quoted += kOctal[byte >> 6];
            quoted += kOctal[(byte >> 3) & 7];
            quoted += kOctal[byte & 7];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string hexDigits(std::uint64_t value, std::size_t digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(digits, '0');
    for (std::size_t i = digits; i-- > 0 && value != 0; value >>= 4) {
        text[i] = kHex[value & 0xF];
    }
    return text;
}

std::string universalName(std::string_view name) {
    std::string spelt;
    for (std::size_t i = 0; i < name.size();) {
        auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x80) {
            spelt += name[i++];
            continue;
        }
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > name.size()) {
            return {};
        }
        std::uint32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80) {
                return {};
            }
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms and surrogates are no characters.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return {};
        }
        spelt += "\\U" + hexDigits(code, 8);
        i += length;
    }
    return spelt;
}

}  // namespace constgen_probe
