// What the compiler's values are read from, none of it written by us: the
// header (its copy for the compiler, the check's reading of it), the
// preprocessor's output and the compiled object. Any bytes must give an
// answer, and these hold whatever they are:
// - the copy is the text under the DOS rules (a byte order mark at its start
//   dropped), and the header is never compiled as it is across a Ctrl-Z;
// - no enumeration is the header's without a line marker naming it;
// - values are found only as many as asked for;
// - the check reports within the header's lines.
#include <cstdlib>
#include <string>
#include <vector>

#include "compiled_values.h"
#include "constants_check.h"
#include "fuzz_input.h"
#include "header_copy.h"
#include "memory_streams.h"
#include "preprocessed_enums.h"
#include "text_models.h"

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

    constgen_probe::HeaderCopy copy = constgen_probe::copyForCompiler(text, "in.h");
    std::string clean = testsupport::modelDosText(text);
    if (clean.rfind("\xEF\xBB\xBF", 0) == 0) {
        clean.erase(0, 3);
    }
    require(copy.text == "#line 1 \"in.h\"\n" + clean);
    require(!copy.headerAsItIs || text.find('\x1a') == std::string::npos);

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
        std::vector<char> buffer(input.capacity);
        dostext::DosReader reader(source, buffer.data(), buffer.size());
        std::vector<constgen_probe::Value> values(count, constgen_probe::Value{false, 0});
        constgen_probe::CheckResult result = constgen_probe::checkConstants(reader, found, values);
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
