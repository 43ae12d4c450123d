/*
 * Recovers compiled values from the raw bytes of an object file, without parsing the object's
 * format. One readValues takes a byte source, cuts out the stretch around each marker and passes
 * the joined stretches to the other, which works on bytes in memory. That one collects candidate
 * arrays in both byte orders and both element widths, drops those of another identity, checks
 * counts and end marker, then decodes values and widths. Failures come back as text in the
 * result's problem field rather than as exceptions thrown here.
 */
#include "values_object.h"

#include <algorithm>
#include <array>
#include <optional>

namespace constgen_probe {

namespace {

using namespace values_format;

// The bytes of the object, and where the array was found in them.
class ArrayView {
public:
    ArrayView(std::string_view bytes, std::size_t at, bool bigEndian, std::size_t width)
        : bytes_(bytes), at_(at), bigEndian_(bigEndian), width_(width) {}

    std::size_t width() const { return width_; }
    // Whether element `index` lies within the bytes.
    bool holds(std::size_t index) const {
        // In a big-endian 16-byte element the low half comes second, so the element begins 8 bytes
        // before the offset where its low half, and so the marker, was found. The size comparison
        // comes first in the return so that the subtraction after it can't wrap.
        std::size_t begin = at_ + index * width_ - (bigEndian_ && width_ == 16 ? 8 : 0);
        return begin <= bytes_.size() && bytes_.size() - begin >= width_;
    }
    std::uint64_t low(std::size_t index) const { return word(at_ + index * width_); }
    std::uint64_t high(std::size_t index) const {
        return word(bigEndian_ ? at_ + index * width_ - 8 : at_ + index * width_ + 8);
    }

private:
    // Reads 8 bytes with no bounds check, so holds() must have accepted the element, or a later
    // one, before low() or high() is called on it.
    std::uint64_t word(std::size_t offset) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            // The most significant byte is taken first: offset 0 in big-endian order, offset 7 in
            // little-endian order.
            auto byte = static_cast<unsigned char>(bytes_[offset + (bigEndian_ ? i : 7 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    std::string_view bytes_;
    // Offset of the marker, which is the low half of element 0 and not always its first byte.
    std::size_t at_;
    bool bigEndian_;
    std::size_t width_;
};

std::array<char, 8> bytesOf(std::uint64_t value, bool bigEndian) {
    std::array<char, 8> bytes{};
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[bigEndian ? 7 - i : i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Every array of the markers in `bytes`: its view, or none where the
// markers do not continue as an array of ours.
std::vector<ArrayView> arraysIn(std::string_view bytes) {
    std::vector<ArrayView> found;
    for (bool bigEndian : {false, true}) {
        const std::array<char, 8> marker = bytesOf(kMarker, bigEndian);
        const std::string_view needle(marker.data(), marker.size());
        for (std::size_t at = bytes.find(needle); at != std::string_view::npos; at = bytes.find(needle, at + 1)) {
            // The marker alone doesn't tell the element width. Both are tried, and the second
            // marker must then lie one element further on and the array's own width element must
            // agree.
            for (std::size_t width : {std::size_t{8}, std::size_t{16}}) {
                // There is no room for the high half of element 0 here, and the offset computed in
                // holds() would wrap below zero.
                if (bigEndian && width == 16 && at < 8) {
                    continue;
                }
                ArrayView view(bytes, at, bigEndian, width);
                // Once the last head element is known to fit, low(0) to low(5) can be read without
                // another check, which readValues relies on.
                if (view.holds(kHead - 1) && view.low(1) == kSecondMarker && view.low(2) == width) {
                    found.push_back(view);
                }
            }
        }
    }
    return found;
}

struct Decoded {
    bool valid;
    Value value;
};

// `first` is the index of the value's first element; with 8-byte elements the one after it, the
// sign element, is read too. An invalid result carries 0 as a placeholder.
Decoded decoded(const ArrayView& array, std::size_t first) {
    if (array.width() == 16) {
        std::uint64_t high = array.high(first);
        std::uint64_t low = array.low(first);
        if (high == 0) {
            return {true, {false, low}};
        }
        // A high half of all ones with the low half's top bit set is a value from -2^63 to -1.
        // Negating the low half gives the magnitude: for -1 it is 0xFFFFFFFFFFFFFFFF, and ~low + 1
        // is 1.
        if (high == ~std::uint64_t{0} && low >= (std::uint64_t{1} << 63)) {
            return {true, {true, ~low + 1}};
        }
        return {false, {false, 0}};
    }
    std::uint64_t low = array.low(first);
    std::uint64_t negative = array.low(first + 1);
    if (negative == 0 || (negative == kSignedType && low < (std::uint64_t{1} << 63))) {
        return {true, {false, low}};
    }
    if (negative == kSignedType) {
        return {true, {true, ~low + 1}};
    }
    // The sign element says negative, so a clear top bit means the value lies below -2^63 and its
    // low 64 bits can't stand for it; that case falls through to invalid.
    if (negative == 1 && low >= (std::uint64_t{1} << 63)) {
        return {true, {true, ~low + 1}};
    }
    return {false, {false, 0}};
}

bool sameValues(const CompiledValues& a, const CompiledValues& b) {
    return a.tooWide == b.tooWide && a.outOfRange == b.outOfRange &&
           std::equal(a.refused.begin(), a.refused.end(), b.refused.begin(), b.refused.end(),
                      [](Refused x, Refused y) { return x.index == y.index && x.why == y.why; }) &&
           std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end(),
                      [](Value x, Value y) { return x.negative == y.negative && x.magnitude == y.magnitude; });
}

CompiledValues failed(std::string problem) {
    CompiledValues result;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

CompiledValues readValues(std::string_view object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations) {
    std::vector<ArrayView> arrays = arraysIn(object);
    if (arrays.empty()) {
        return failed(
            "it holds no values of ours: it is not the object of the values' compile as it stands "
            "(link-time optimisation left in its options, or another tool's output in its place)");
    }
    std::optional<CompiledValues> result;
    bool another = false;
    for (const ArrayView& array : arrays) {
        if (array.low(3) != identity) {
            another = true;
            continue;
        }
        const std::size_t perValue = array.width() == 16 ? 1 : 2;
        // Index of the first width element. With 3 values and 2 enumerations it is 9 for 16-byte
        // elements and 12 for 8-byte ones, which puts the end marker at 11 or 14.
        const std::size_t widths = kHead + values * perValue;
        // The counts are compared before they are used to reach the end marker, and holds() runs
        // before that marker is read. A mismatch under the right identity ends the whole read,
        // whatever other arrays were found.
        if (array.low(4) != values || array.low(5) != enumerations || !array.holds(widths + enumerations) ||
            array.low(widths + enumerations) != kEndMarker) {
            return failed("its values are not those of this list of enumerations (made again since?)");
        }
        CompiledValues found;
        for (std::size_t i = 0; i < values; ++i) {
            Decoded value = decoded(array, kHead + i * perValue);
            if (!value.valid) {
                found.outOfRange.push_back(i);
            }
            // The placeholder of an invalid value is stored too, so that positions in `values`
            // keep matching the enumerators.
            found.values.push_back(value.value);
        }
        for (std::size_t e = 0; e < enumerations; ++e) {
            const std::uint64_t width = array.low(widths + e);
            // Both special refusal widths are greater than 8, so they must be compared before the
            // test for a type that is too wide.
            if (width == 0) {
                found.refused.push_back({e, Refusal::NotAnIntegerConstant});
            } else if (width == kTopLevelCommaWidth) {
                found.refused.push_back({e, Refusal::TopLevelComma});
            } else if (width == kNoOffsetofWidth) {
                found.refused.push_back({e, Refusal::UndeclaredOffsetof});
            } else if (width > 8) {
                found.tooWide.push_back(e);
            }
        }
        // A copy elsewhere in the object (another section) must agree.
        if (result && !sameValues(*result, found)) {
            return failed("it holds two arrays of these values that disagree");
        }
        result = std::move(found);
    }
    if (!result) {
        return failed(another ? "it holds the values of another header or configuration, not of this one"
                              : "it holds no values of ours");
    }
    return *result;
}

CompiledValues readValues(dostext::ByteSource& object, std::uint64_t identity, std::size_t values,
                          std::size_t enumerations) {
    // Only the bytes around each marker are kept: the 8 before it (a
    // big-endian 128-bit element's high half) and as many after it as an
    // array of these values can take. Arrays may overlap such a stretch, so
    // the search goes on from each marker, not from the stretch's end.
    constexpr std::uint64_t kBefore = 8;
    // An upper bound for both layouts: two elements a value, as without a 128-bit type, each
    // counted at 16 bytes. With 3 values and 2 enumerations this is (6 + 6 + 2 + 1) * 16 = 240
    // bytes.
    const std::uint64_t longest = (kHead + 2 * values + enumerations + 1) * 16;
    const std::array<char, 8> little = bytesOf(kMarker, false);
    const std::array<char, 8> big = bytesOf(kMarker, true);
    struct Stretch {
        std::uint64_t begin;  // in the object
        std::uint64_t end;
        std::size_t padding;  // zeros for the part before the object's start
    };
    std::vector<Stretch> pending;
    std::string kept;
    std::string window;        // the object's bytes from `base` on
    std::uint64_t base = 0;    // where the window begins in the object
    std::uint64_t search = 0;  // where the next search begins in the object
    auto keep = [&](const Stretch& stretch) {
        kept.append(stretch.padding, '\0');
        // A stretch that runs past the object's end is cut there. Its begin must not lie before
        // `base`, which the trimming at the end of each round ensures.
        std::uint64_t to = std::min<std::uint64_t>(stretch.end, base + window.size());
        kept.append(window, static_cast<std::size_t>(stretch.begin - base),
                    static_cast<std::size_t>(to - stretch.begin));
    };
    std::vector<char> block(std::size_t{64} * 1024);
    for (;;) {
        std::size_t read = object.read(block.data(), block.size());
        window.append(block.data(), read);
        for (;;) {
            std::size_t from = static_cast<std::size_t>(search - base);
            // npos is the largest value of its type, so the minimum is the nearer marker of the
            // two byte orders, and npos only when neither is found.
            std::size_t at = std::min(window.find(std::string_view(little.data(), 8), from),
                                      window.find(std::string_view(big.data(), 8), from));
            if (at == std::string::npos) {
                // A marker may begin in the last 7 bytes.
                search = base + window.size() - std::min<std::size_t>(window.size(), 7);
                break;
            }
            std::uint64_t marker = base + at;
            std::uint64_t begin = marker < kBefore ? 0 : marker - kBefore;
            // A marker at offset 100 gives begin 92 and no padding; one at offset 3 gives begin 0
            // and 5 zeros, so that 8 bytes still precede it in `kept`.
            pending.push_back({begin, marker + longest, static_cast<std::size_t>(kBefore - (marker - begin))});
            search = marker + 1;
        }
        const bool ended = read == 0;
        // Markers are found in ascending order and all stretches reach equally far past them, so
        // the front one ends first. At the end of the object the rest are kept with whatever bytes
        // there are.
        while (!pending.empty() && (ended || pending.front().end <= base + window.size())) {
            keep(pending.front());
            pending.erase(pending.begin());
        }
        if (ended) {
            break;
        }
        // Bytes may be dropped only up to 8 before the next search position, since a marker found
        // there needs them, and not beyond the begin of the first pending stretch.
        std::uint64_t needed = search < kBefore ? 0 : search - kBefore;
        if (!pending.empty()) {
            needed = std::min(needed, pending.front().begin);
        }
        if (needed > base) {
            window.erase(0, static_cast<std::size_t>(needed - base));
            base = needed;
        }
    }
    return readValues(std::string_view(kept), identity, values, enumerations);
}

}  // namespace constgen_probe
