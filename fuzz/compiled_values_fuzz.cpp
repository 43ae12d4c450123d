// What the compiler's values are read from, none of it written by us: the
// header (the check's reading of it), the preprocessor's output and the
// compiled object. Any bytes must give an answer, and these hold whatever
// they are:
// - the compiler's line of each of constgen's lines is the count of line
//   ends before it, a lone carriage return one of them, up to a Ctrl-Z;
// - no enumeration is the header's without a line marker naming it;
// - values are found only as many as asked for;
// - the check reports within the header's lines.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "constants_check.h"
#include "fuzz_input.h"
#include "memory_streams.h"
#include "preprocessed_enums.h"
#include "text_models.h"
#include "values_object.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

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

    const std::string absent =
        "\x01"
        "absent";
    for (auto language : {constgen_probe::SourceLanguage::C, constgen_probe::SourceLanguage::Cxx}) {
        if (text.find(absent) == std::string::npos) {
            constgen_probe::HeaderEnumerations none;
            try {
                none = constgen_probe::findHeaderEnumerations(text, absent, language);
            } catch (const constgen_probe::ScanFailure&) {
                std::abort();  // only the header's own enumerations are read
            }
            require(none.enumerations.empty() && none.leftOut.empty());
        }
        // The text as the header's own: the check takes what was found.
        std::string marked = "# 1 \"in.h\"\n" + text;
        std::vector<constgen_probe::Enumeration> found;
        try {
            found = constgen_probe::findHeaderEnumerations(marked, "in.h", language).enumerations;
        } catch (const constgen_probe::ScanFailure& failure) {
            // Any text may be a shape the scanner refuses; it says why. (Its
            // line may be 0: a marker of any text may give that.)
            require(failure.what()[0] != '\0');
            continue;
        }
        std::size_t count = 0;
        for (const constgen_probe::Enumeration& enumeration : found) {
            count += enumeration.enumerators.size();
            for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
                require(!enumerator.name.empty());
            }
        }
        testsupport::ChunkedSource source(input.blocks);
        std::vector<constgen_probe::Value> values(count, constgen_probe::Value{false, 0});
        constgen_probe::CheckResult result = constgen_probe::checkConstants(source, found, values, input.capacity);
        require(result.wrongMemberLines <= result.memberLines);
    }

    // The object read whole and a block at a time gives one answer.
    const std::size_t count = size % 8;
    constgen_probe::CompiledValues whole = constgen_probe::readValues(text, 0, count, 1);
    testsupport::ChunkedSource object(input.blocks);
    constgen_probe::CompiledValues blocks = constgen_probe::readValues(object, 0, count, 1);
    require(whole.problem.empty() == blocks.problem.empty());
    require(!whole.problem.empty() || (whole.values.size() == count && blocks.values.size() == count));
    return 0;
}
