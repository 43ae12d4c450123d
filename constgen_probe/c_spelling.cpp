/*
 * Turns numbers and text into C source spellings, and UTF-8 names into ASCII ones. The functions
 * share no state and each returns a new string; universalName() builds its escapes with
 * hexDigits().
 */
#include "c_spelling.h"

namespace constgen_probe {

std::string spelt(Value value) {
    constexpr std::uint64_t kLongLongMax = (std::uint64_t{1} << 63) - 1;
    // Above 2^63 - 1 no signed long long can hold the value, hence the ULL suffix.
    if (!value.negative) {
        return std::to_string(value.magnitude) + (value.magnitude > kLongLongMax ? "ULL" : "");
    }
    // C has no negative literals: -2147483648 would negate 2147483648, which doesn't fit a 32-bit
    // int and so takes a wider type. The difference stays an int.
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
        // An escaped "?" can't become part of a trigraph.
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
    // Fills from the right, so leading zeros stay and digits beyond the width are dropped.
    for (std::size_t i = digits; i-- > 0 && value != 0; value >>= 4) {
        text[i] = kHex[value & 0xF];
    }
    return text;
}

// Returns an empty string for malformed UTF-8, as for an empty name.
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
        // The mask keeps the lead byte's payload: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
        // gives 0xE9, written \U000000E9.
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
        // Indexed by sequence length: C0 80 decodes to 0, below 0x80, and is refused.
        if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return {};
        }
        spelt += "\\U" + hexDigits(code, 8);
        i += length;
    }
    return spelt;
}

}  // namespace constgen_probe
