/*
 * Checks names for the three output forms and writes the constants out. outputText() tests nothing
 * itself, so prefix and names should have passed isNamePrefix() and nameProblem() first.
 * nameProblem() judges a name as outputText() will write it, with the prefix in front, so a change
 * to one form's line may need a change to its check.
 */
#include "output_forms.h"

#include <algorithm>
#include <iterator>

#include "c_identifier.h"

namespace constgen_probe {

std::optional<OutputForm> outputFormNamed(std::string_view name) {
    if (name == "c") {
        return OutputForm::C;
    }
    if (name == "gas") {
        return OutputForm::Gas;
    }
    if (name == "nasm") {
        return OutputForm::Nasm;
    }
    return std::nullopt;
}

bool formHolds(OutputForm form, std::string_view name) {
    if (form == OutputForm::C) {
        return true;
    }
    for (char c : name) {
        // Bytes of a UTF-8 sequence outside ASCII are 0x80 or more. Without the cast they would be
        // negative where char is signed, and the test would never be true.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

namespace {

// Sorted, for the binary search.
constexpr std::string_view kCKeywords[] = {
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_BitInt",
    "_Bool",
    "_Complex",
    "_Decimal128",
    "_Decimal32",
    "_Decimal64",
    "_Generic",
    "_Imaginary",
    "_Noreturn",
    "_Static_assert",
    "_Thread_local",
    "alignas",
    "alignof",
    "auto",
    "bool",
    "break",
    "case",
    "char",
    "const",
    "constexpr",
    "continue",
    "default",
    "do",
    "double",
    "else",
    "enum",
    "extern",
    "false",
    "float",
    "for",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "nullptr",
    "register",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "struct",
    "switch",
    "thread_local",
    "true",
    "typedef",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "void",
    "volatile",
    "while",
};

// In order of character codes, as the search compares: "char16_t" stands before "char8_t", and
// "const_cast" before "consteval", since "_" comes before the small letters. A word put in the
// wrong place may not be found, or may hide others.
constexpr std::string_view kCxxKeywords[] = {
    "alignas",     "alignof",  "and",        "and_eq",    "asm",       "auto",         "bitand",
    "bitor",       "bool",     "break",      "case",      "catch",     "char",         "char16_t",
    "char32_t",    "char8_t",  "class",      "co_await",  "co_return", "co_yield",     "compl",
    "concept",     "const",    "const_cast", "consteval", "constexpr", "constinit",    "continue",
    "decltype",    "default",  "delete",     "do",        "double",    "dynamic_cast", "else",
    "enum",        "explicit", "export",     "extern",    "false",     "float",        "for",
    "friend",      "goto",     "if",         "inline",    "int",       "long",         "mutable",
    "namespace",   "new",      "noexcept",   "not",       "not_eq",    "nullptr",      "operator",
    "or",          "or_eq",    "private",    "protected", "public",    "register",     "reinterpret_cast",
    "requires",    "return",   "short",      "signed",    "sizeof",    "static",       "static_assert",
    "static_cast", "struct",   "switch",     "template",  "this",      "thread_local", "throw",
    "true",        "try",      "typedef",    "typeid",    "typename",  "union",        "unsigned",
    "using",       "virtual",  "void",       "volatile",  "wchar_t",   "while",        "xor",
    "xor_eq",
};

// Takes the array by reference so that its length N is kept, which lets one function serve both
// tables.
template <std::size_t N>
bool among(const std::string_view (&words)[N], std::string_view word) {
    return std::binary_search(std::begin(words), std::end(words), word);
}

}  // namespace

// Prefix and name must not both be empty, as the NASM check reads the first character of the two
// joined.
std::string nameProblem(OutputForm form, SourceLanguage language, std::string_view prefix, std::string_view name) {
    // Only the name is tested here; isNamePrefix() holds the prefix to ASCII.
    if (!formHolds(form, name)) {
        return std::string(name) + ": an assembler's name holds no letter outside ASCII";
    }
    const std::string whole = std::string(prefix) + std::string(name);
    // Only the first character counts, so a prefix can cure the name: with "P_", "$a" becomes
    // "P_$a" and passes.
    if (form == OutputForm::Nasm && whole.front() == '$') {
        return whole + ": NASM reads no name in \"$" + whole + "\", which begins with $";
    }
    if (form != OutputForm::C) {
        return "";
    }
    const bool cxx = language == SourceLanguage::Cxx;
    // The joined name is looked up, not its parts: "int" under the prefix "X_" passes, while the
    // prefix "in" with the name "t" is refused. The message therefore shows both halves.
    if (!(cxx ? among(kCxxKeywords, whole) : among(kCKeywords, whole))) {
        return "";
    }
    return whole + (prefix.empty() ? "" : " (PREFIX " + std::string(prefix) + " and " + std::string(name) + ")") +
           " is a keyword of " + (cxx ? "C++" : "C") + ": OUTPUT can't define it";
}

bool isNamePrefix(std::string_view prefix) { return prefix.empty() || constgen::isIdentifier(prefix); }

// With no constants the C form gives an empty text, and the assembler forms just their guard. The
// C form does not use `guard`.
std::string outputText(OutputForm form, std::string_view prefix, std::string_view guard,
                       const std::vector<Constant>& constants) {
    std::string text;
    const std::string prefixText(prefix);
    // The guard is defined inside its own condition. On a second inclusion the assembler skips
    // down to the closing directive; without this, .equiv and equ would fail on symbols already
    // defined.
    if (form == OutputForm::Gas) {
        text += ".ifndef " + std::string(guard) + "\n.equiv " + std::string(guard) + ", 1\n";
    } else if (form == OutputForm::Nasm) {
        text += "%ifndef " + std::string(guard) + "\n%define " + std::string(guard) + "\n";
    }
    for (const Constant& constant : constants) {
        const std::string name = prefixText + constant.name;
        switch (form) {
            case OutputForm::C:
                text += "#define " + name + " " + spelt(constant.value) + "\n";
                break;
            case OutputForm::Gas:
                text += ".equiv " + name + ", " + shown(constant.value) + "\n";
                break;
            case OutputForm::Nasm:
                // The "$" is a mark for the assembler and not part of the symbol: prefix "P_",
                // name "AX" and value 3 give "$P_AX equ 3", and a source refers to P_AX.
                text += "$" + name + " equ " + shown(constant.value) + "\n";
                break;
        }
    }
    // Must match the forms that opened a condition above, or the file would end inside it.
    if (form == OutputForm::Gas) {
        text += ".endif\n";
    } else if (form == OutputForm::Nasm) {
        text += "%endif\n";
    }
    return text;
}

}  // namespace constgen_probe
