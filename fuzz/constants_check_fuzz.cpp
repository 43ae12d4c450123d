// The check's reading of the header, none of it written by us, against the
// enumerations the scan finds in the same bytes: any bytes must give an
// answer, and these hold whatever they are:
// - the compiler's line of each of constgen's lines is the count of line
//   ends before it, a lone carriage return one of them, up to a Ctrl-Z;
// - the check reports within the header's lines.
#include <algorithm>
#include <string>
#include <vector>

#include "constants_check.h"
#include "fuzz_input.h"
#include "memory_streams.h"
#include "preprocessed_enums.h"
#include "values_object.h"

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FuzzInput input = fuzzing::readFuzzInput(data, size);
    const std::string& text = input.text;

    // constgen's lines are the pieces between line feeds; each is one of the
    // compiler's and one more for every carriage return in it but one that
    // stands before its line feed.
    {
        constgen_probe::CompilerLines lines;
        for (const std::string& block : input.blocks) {
            lines.add(block);
        }
        const std::string read = text.substr(0, text.find('\x1a'));
        std::uint64_t first = 1;
        std::uint64_t number = 1;
        for (std::size_t at = 0;; ++number) {
            std::size_t end = read.find('\n', at);
            std::string_view piece(read.data() + at, (end == std::string::npos ? read.size() : end) - at);
            require(lines.firstOf(number) == first);
            if (end == std::string::npos) {
                break;
            }
            std::size_t returns = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\r'));
            first += 1 + returns - (!piece.empty() && piece.back() == '\r' ? 1 : 0);
            require(lines.lastOf(number) == first - 1);
            at = end + 1;
        }
    }

    // The text as the header's own: the check takes what the scan found.
    for (auto language : {constgen_probe::SourceLanguage::C, constgen_probe::SourceLanguage::Cxx}) {
        std::vector<constgen_probe::Enumeration> found;
        try {
            found = constgen_probe::findHeaderEnumerations("# 1 \"in.h\"\n" + text, "in.h", language).enumerations;
        } catch (const constgen_probe::ScanFailure&) {
            continue;  // preprocessed_enums_fuzz holds the scan's own properties
        }
        std::size_t count = 0;
        for (const constgen_probe::Enumeration& enumeration : found) {
            count += enumeration.enumerators.size();
        }
        testsupport::ChunkedSource source(input.blocks);
        std::vector<constgen_probe::Value> values(count, constgen_probe::Value{false, 0});
        constgen_probe::CheckResult result = constgen_probe::checkConstants(source, found, values, input.capacity);
        require(result.wrongMemberLines <= result.memberLines);
    }
    return 0;
}
