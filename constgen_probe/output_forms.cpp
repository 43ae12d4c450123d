/*
 * Writes named constants as source text for C or for an assembler, and answers beforehand what may
 * go into it. Writing checks nothing itself: the prefix and the names go into the text as they are
 * given, so the checks belong before it.
 */
#include "output_forms.h"

namespace constgen_probe {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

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
        // Where char is signed, a byte such as 0xC3 is negative and would pass for ASCII without
        // the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isNamePrefix(std::string_view prefix) {
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // A digit counts only from the second place on: "X1_" passes, "1X" does not.
        if (!isLetter(prefix[i]) && !(i > 0 && isDigit(prefix[i]))) {
            return false;
        }
    }
    return true;
}

std::string outputText(OutputForm form, std::string_view prefix, std::string_view guard,
                       const std::vector<Constant>& constants) {
    std::string text;
    const std::string prefixText(prefix);
    if (form == OutputForm::Gas) {
        // The guard is defined inside its own test, so a second inclusion skips everything up to
        // .endif and no .equiv meets a name already defined. C needs no guard, as a macro may be
        // defined again with the same text.
        text += ".ifndef " + std::string(guard) + "\n.equiv " + std::string(guard) + ", 1\n";
    } else if (form == OutputForm::Nasm) {
        text += "%ifndef " + std::string(guard) + "\n%define " + std::string(guard) + "\n";
    }
    for (const Constant& constant : constants) {
        // With prefix "P_", a constant A of value 5 becomes ".equiv P_A, 5" for GAS and "$P_A equ
        // 5" for NASM.
        const std::string name = prefixText + constant.name;
        switch (form) {
            case OutputForm::C:
                text += "#define " + name + " " + spelt(constant.value) + "\n";
                break;
            case OutputForm::Gas:
                text += ".equiv " + name + ", " + shown(constant.value) + "\n";
                break;
            case OutputForm::Nasm:
                text += "$" + name + " equ " + shown(constant.value) + "\n";
                break;
        }
    }
    if (form == OutputForm::Gas) {
        text += ".endif\n";
    } else if (form == OutputForm::Nasm) {
        text += "%endif\n";
    }
    return text;
}

}  // namespace constgen_probe
