// C's identifiers as these tools write them: ASCII letters, digits and "_",
// not a digit first (no universal character name, no "$"). constgen's plain
// member names, the constants' names and OUTPUT's PREFIX are such names.
#pragma once

#include <string_view>

namespace constgen {

constexpr bool startsIdentifier(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool continuesIdentifier(char c) { return startsIdentifier(c) || (c >= '0' && c <= '9'); }

constexpr bool isIdentifier(std::string_view text) {
    if (text.empty() || !startsIdentifier(text.front())) {
        return false;
    }
    for (char c : text) {
        if (!continuesIdentifier(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace constgen
