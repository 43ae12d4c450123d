// The constants check: constgen's lines for a header held against the
// enumerations the compiler sees in it, with their compiled values. Every
// member line must be one plain name that is an enumerator, numbered as the
// enumeration numbers it, and every enumerator of a block constgen converts
// must get such a line. An enumeration of the header that constgen converts
// none of is only a warning: constgen was not asked for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiled_values.h"
#include "dos_reader.h"
#include "preprocessed_enums.h"

namespace constgen_probe {

struct CheckMessage {
    std::uint64_t line;  // of the header
    bool isError;
    std::string text;
};

struct CheckResult {
    std::vector<CheckMessage> messages;  // in the order of the header's lines
    std::uint64_t memberLines = 0;
    std::uint64_t wrongMemberLines = 0;
    std::uint64_t enumeratorsWithoutLine = 0;

    bool passed() const { return wrongMemberLines == 0 && enumeratorsWithoutLine == 0; }
};

// `header` is the text constgen converts; `values` holds one value for each
// enumerator of `enumerations`, in their order.
CheckResult checkConstants(dostext::DosReader& header, const std::vector<Enumeration>& enumerations,
                           const std::vector<Value>& values);

}  // namespace constgen_probe
