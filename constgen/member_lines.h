// The member lines of import.o, found a line at a time with their place in
// the file: the plain path through the rules of enum_rules.h, for a reader
// that needs to know which line of the input each definition comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace constgen {

struct MemberLine {
    std::uint64_t lineNumber;  // of the input, from 1
    std::string_view member;   // the text constgen defines, valid as the line is
    std::uint64_t number;      // the value constgen gives it
};

// Fed every line of the input in order (without its line feed), tells which
// are member lines.
class MemberLineFinder {
public:
    std::optional<MemberLine> take(std::string_view line);

private:
    std::uint64_t lineNumber_ = 0;
    bool inBlock_ = false;
    std::uint64_t number_ = 0;
};

}  // namespace constgen
