// The scan of a preprocessor's output, none of it written by us: any bytes
// must give an answer, and these hold whatever they are:
// - no enumeration is the header's without a line marker naming it;
// - a scan refused says why;
// - every enumerator found has a name;
// - the text read whole and a byte at a time gives the same scan, so that
//   no token, marker or line count depends on where a read ends.
#include <string>

#include "fuzz_input.h"
#include "memory_streams.h"
#include "preprocessed_enums.h"

using fuzzing::require;

namespace {

// Every field of a scan, its failure's too, each behind its length: two
// scans are the same when these are.
std::string scanned(dostext::ByteSource& text, constgen_probe::SourceLanguage language) {
    std::string fields;
    auto add = [&](const std::string& field) { fields += std::to_string(field.size()) + ":" + field; };
    try {
        const constgen_probe::HeaderEnumerations found = constgen_probe::findHeaderEnumerations(text, "in.h", language);
        for (const constgen_probe::Enumeration& enumeration : found.enumerations) {
            add(std::to_string(enumeration.line));
            add(enumeration.scope);
            add(std::to_string(enumeration.enumerators.size()));
            for (const constgen_probe::Enumerator& enumerator : enumeration.enumerators) {
                require(!enumerator.name.empty());
                add(enumerator.name);
                add(std::to_string(enumerator.line) + (enumerator.uncertain ? "?" : ""));
            }
        }
        add("left out");
        for (const constgen_probe::LeftOut& left : found.leftOut) {
            add(std::to_string(left.line));
            add(left.reason);
        }
    } catch (const constgen_probe::ScanFailure& failure) {
        // Its line may be 0: a marker of any text may give that.
        require(failure.what()[0] != '\0');
        add("failure");
        add(std::to_string(failure.line));
        add(failure.what());
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzzing::readFuzzInput(data, size).text;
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
        // The text as the header's own.
        const std::string marked = "# 1 \"in.h\"\n" + text;
        dostext::MemorySource whole(marked);
        testsupport::ChunkedSource byteWise = testsupport::ChunkedSource::cut(marked, 1);
        require(scanned(whole, language) == scanned(byteWise, language));
    }
    return 0;
}
