#include "compiled_values.h"

#include <algorithm>
#include <cstdint>

#include "constant_probe.h"

namespace constgen {

namespace {

// Begins the array in the object. Its first byte is no text, so that no
// symbol or debugging name can be taken for it.
constexpr std::string_view kMarker =
    "\x01"
    "DOSDEFINE-VALUES:";
constexpr std::string_view kEnd = ":END";
constexpr std::size_t kCountDigits = 10;
constexpr std::size_t kDigits = 20;  // of 2^64 - 1
constexpr std::size_t kRecord = 1 + kDigits;

std::string lineDirective(std::uint64_t line, std::string_view inputName) {
    return "#line " + std::to_string(line) + " " + quotedForC(inputName) + "\n";
}

std::string characterConstant(char c, SourceLanguage language) {
    std::string quoted = c == '\x01' ? "'\\001'" : std::string("'") + c + "'";
    return language == SourceLanguage::C ? quoted : "static_cast<char>(" + quoted + ")";
}

}  // namespace

std::string valuesSource(std::string_view header, std::string_view inputName,
                         const std::vector<const Enumerator*>& enumerators, SourceLanguage language) {
    const bool c = language == SourceLanguage::C;
    std::string source = "#include \"" + std::string(header) + "\"\n";
    if (!enumerators.empty()) {
        // The sign and the digits from the value alone, in the value's own
        // type: no wider type is named, and no comparison is always false
        // for an unsigned one, so that no warning option objects. Division
        // and remainder round towards zero, so a negative value's digits are
        // negated remainders.
        source += c ? "#define DOSDEFINE_CHAR(x) ((char)(x))\n" : "#define DOSDEFINE_CHAR(x) static_cast<char>(x)\n";
        source += "#define DOSDEFINE_NEGATIVE(v) ((v) < 1 && (v) != 0)\n";
        source +=
            "#define DOSDEFINE_DIGIT(v, q) DOSDEFINE_CHAR('0' + (DOSDEFINE_NEGATIVE(v) ? 0 - (q) % 10 : (q) % 10))\n";
        source += "#define DOSDEFINE_VALUE(v) DOSDEFINE_CHAR(DOSDEFINE_NEGATIVE(v) ? '-' : '+')";
        for (std::size_t digit = kDigits; digit-- > 0;) {
            source += ", DOSDEFINE_DIGIT(v, (v)";
            for (std::size_t i = 0; i < digit; ++i) {
                source += " / 10";
            }
            source += ")";
        }
        source += "\n";
    }
    // Kept whatever the optimisation: -fwhole-program would drop it unused.
    source +=
        "#if defined(__GNUC__)\n"
        "#define DOSDEFINE_KEEP __attribute__((used))\n"
        "#else\n"
        "#define DOSDEFINE_KEEP\n"
        "#endif\n"
        "extern const char dosdefine_enum_values[];\n"
        "DOSDEFINE_KEEP const char dosdefine_enum_values[] = {\n";
    std::string count = std::to_string(enumerators.size());
    std::string head = std::string(kMarker) + std::string(kCountDigits - count.size(), '0') + count + ":";
    for (char ch : head) {
        source += characterConstant(ch, language) + ",";
    }
    source += "\n";
    for (const Enumerator* enumerator : enumerators) {
        if (enumerator->line > 0) {
            source += lineDirective(enumerator->line, inputName);
        }
        source += "DOSDEFINE_VALUE(" + enumerator->expression + "),\n";
    }
    for (char ch : kEnd) {
        source += characterConstant(ch, language) + ",";
    }
    source += characterConstant('0', language) + "};\n";
    return source;
}

std::optional<std::vector<Value>> readValues(std::string_view object, std::size_t count) {
    std::optional<std::vector<Value>> result;
    const std::size_t size = kMarker.size() + kCountDigits + 1 + count * kRecord + kEnd.size();
    for (std::size_t at = object.find(kMarker); at != std::string_view::npos; at = object.find(kMarker, at + 1)) {
        std::string_view array = object.substr(at, size);
        std::string expectedCount = std::to_string(count);
        expectedCount.insert(0, kCountDigits - expectedCount.size(), '0');
        if (array.size() < size || array.substr(kMarker.size(), kCountDigits) != expectedCount ||
            array[kMarker.size() + kCountDigits] != ':' || array.substr(size - kEnd.size()) != kEnd) {
            return std::nullopt;
        }
        std::vector<Value> values;
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view record = array.substr(kMarker.size() + kCountDigits + 1 + i * kRecord, kRecord);
            if (record[0] != '-' && record[0] != '+') {
                return std::nullopt;
            }
            Value value{record[0] == '-', 0};
            for (char digit : record.substr(1)) {
                if (digit < '0' || digit > '9') {
                    return std::nullopt;
                }
                auto d = static_cast<std::uint64_t>(digit - '0');
                if (value.magnitude > (UINT64_MAX - d) / 10) {
                    return std::nullopt;
                }
                value.magnitude = value.magnitude * 10 + d;
            }
            if (value.magnitude == 0) {
                value.negative = false;
            }
            if (value.negative && value.magnitude > (std::uint64_t{1} << 63)) {
                return std::nullopt;
            }
            values.push_back(value);
        }
        // A copy elsewhere in the object (another section) must agree.
        if (result && (result->size() != values.size() ||
                       !std::equal(values.begin(), values.end(), result->begin(), [](Value a, Value b) {
                           return a.negative == b.negative && a.magnitude == b.magnitude;
                       }))) {
            return std::nullopt;
        }
        result = std::move(values);
    }
    return result;
}

std::optional<std::vector<Value>> readValues(dostext::ByteSource& object, std::size_t count) {
    // Each place the marker stands is taken with the array's length behind
    // it, and all are read as one text: they must agree.
    const std::size_t size = kMarker.size() + kCountDigits + 1 + count * kRecord + kEnd.size();
    std::string arrays;
    std::string unread;  // from where a marker may begin
    bool collecting = false;
    std::vector<char> block(std::size_t{64} * 1024);
    while (std::size_t read = object.read(block.data(), block.size())) {
        unread.append(block.data(), read);
        for (;;) {
            if (collecting) {
                if (unread.size() < size) {
                    break;
                }
                arrays.append(unread, 0, size);
                unread.erase(0, size);
                collecting = false;
                continue;
            }
            std::size_t at = unread.find(kMarker);
            if (at == std::string::npos) {
                unread.erase(0, unread.size() - std::min(unread.size(), kMarker.size() - 1));
                break;
            }
            unread.erase(0, at);
            collecting = true;
        }
    }
    if (collecting) {
        return std::nullopt;  // cut short
    }
    return readValues(std::string_view(arrays), count);
}

std::string spelt(Value value) {
    constexpr std::uint64_t kLongLongMax = (std::uint64_t{1} << 63) - 1;
    if (!value.negative) {
        return std::to_string(value.magnitude) + (value.magnitude > kLongLongMax ? "ULL" : "");
    }
    if (value.magnitude == (std::uint64_t{1} << 31)) {
        return "(-2147483647 - 1)";
    }
    if (value.magnitude == kLongLongMax + 1) {
        return "(-9223372036854775807LL - 1)";
    }
    return "-" + std::to_string(value.magnitude);
}

}  // namespace constgen
