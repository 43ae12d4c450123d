// What makes a line of import.o an opening, a closing or a member line, and
// what a member line defines: the rules that both the conversion and the
// constants check apply, stated here once. tests/support/text_models.cpp
// states them again, plainly, as the model the tests compare with.
#pragma once

#include <string_view>

#include "text_scan.h"

namespace constgen {

constexpr std::string_view kOpening = "typedef enum {";
constexpr std::string_view kDefine = "#define ";

// A line's text ends at its first zero byte, as it always has in these files.
inline std::string_view lineText(std::string_view line) {
    return dostext::holdsZeroByte(line) ? line.substr(0, line.find('\0')) : line;
}

inline bool opensBlock(std::string_view text) { return text == kOpening; }

// Only "}" in the first column closes: an indented one is a member line.
inline bool closesBlock(std::string_view text) { return !text.empty() && text.front() == '}'; }

// The member is the text up to its last comma, or the whole text without
// one. Most member lines end in their comma: the search starts at the end.
inline std::string_view memberText(std::string_view text) {
    std::size_t comma = text.size();
    while (comma > 0 && text[comma - 1] != ',') {
        --comma;
    }
    return comma > 0 ? std::string_view(text.data(), comma - 1) : text;
}

}  // namespace constgen
