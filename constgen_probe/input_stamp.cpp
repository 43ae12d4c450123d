/*
 * Records a file's size, modification time and hash, and converts such stamps to and from a short
 * text. Reading works on one view that each helper shortens by what it has recognised, so the
 * calls must follow the order in which stampText() writes. A file that can't be read throws, while
 * a text that is no stamp gives an empty optional.
 */
#include "input_stamp.h"

#include <cstdio>
#include <string_view>

#include "file_error.h"
#include "fnv1a_hash.h"
#include "system_file.h"

namespace constgen_probe {

std::int64_t modificationTime(const std::string& name) {
    std::int64_t time = 0;
    if (int error = host::modificationTime(name, time)) {
        throw host::FileError(name, error);
    }
    return time;
}

InputStamp stampOf(const std::string& name) {
    InputStamp stamp;
    stamp.modified = modificationTime(name);
    host::SystemFile file = host::openForReading(name);
    if (!file.isOpen()) {
        throw host::FileError(name, file.openError());
    }
    host::FileSource source(file.descriptor(), name);
    // One pass gives both numbers, so size and hash describe the same bytes, even when the file
    // changes meanwhile.
    Fnv1aSink hash;
    dostext::drain(source, hash);
    stamp.size = hash.size();
    stamp.hash = hash.hash();
    return stamp;
}

namespace {

std::string numbers(const InputStamp& stamp) {
    return std::to_string(stamp.size) + " " + std::to_string(stamp.modified) + " " + std::to_string(stamp.hash);
}

// "SIZE TIME HASH" at the front of `text`, which is left behind them.
std::optional<InputStamp> readNumbers(std::string_view& text) {
    // These are the types that %llu and %lld require; the fixed-width types of InputStamp may be
    // others on some platforms.
    unsigned long long size = 0;
    long long modified = 0;
    unsigned long long hash = 0;
    int length = 0;
    // sscanf needs a terminated string, which a view does not promise. Three numbers of at most 20
    // characters and two blanks make 62, so 80 is enough.
    const std::string copy(text.substr(0, 80));
    // %n is not counted in the result, so 3 means that all the numbers were read and `length` is
    // set.
    if (std::sscanf(copy.c_str(), "%llu %lld %llu%n", &size, &modified, &hash, &length) != 3) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return InputStamp{size, modified, hash};
}

// On a mismatch `text` stays as it was.
bool skipped(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) {
        return false;
    }
    text.remove_prefix(word.size());
    return true;
}

}  // namespace

std::string stampText(const Stamps& stamps) {
    std::string text = "dosdefine-input " + numbers(stamps.input) + "\n";
    if (stamps.constants) {
        text += "dosdefine-constants " + numbers(*stamps.constants) + " " +
                std::to_string(stamps.constantsName.size()) + " " + stamps.constantsName + "\n";
    }
    return text;
}

std::optional<Stamps> readStamps(dostext::ByteSource& source) {
    dostext::StringSink bytes;
    if (!dostext::drain(source, bytes, std::uint64_t{1024} * 1024)) {
        return std::nullopt;
    }
    std::string_view text = bytes.bytes;
    Stamps stamps;
    std::optional<InputStamp> input;
    // The order of the conditions matters: each moves `text` forward for the next.
    if (!skipped(text, "dosdefine-input ") || !(input = readNumbers(text)) || !skipped(text, "\n")) {
        return std::nullopt;
    }
    stamps.input = *input;
    if (text.empty()) {
        return stamps;
    }
    std::optional<InputStamp> constants;
    if (!skipped(text, "dosdefine-constants ") || !(constants = readNumbers(text)) || !skipped(text, " ")) {
        return std::nullopt;
    }
    std::size_t blank = text.find(' ');
    std::string_view digits = text.substr(0, blank);
    // At most nine digits, so that std::stoul can neither fail nor overflow.
    if (blank == std::string_view::npos || digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(std::stoul(std::string(digits)));
    text.remove_prefix(blank + 1);
    // The name must fill the rest exactly, up to one final line feed. It is cut by its length, not
    // by a search, so blanks and line feeds in it survive.
    if (text.size() != length + 1 || text.back() != '\n') {
        return std::nullopt;
    }
    stamps.constants = constants;
    stamps.constantsName = std::string(text.substr(0, length));
    return stamps;
}

bool operator==(const InputStamp& a, const InputStamp& b) {
    return a.size == b.size && a.modified == b.modified && a.hash == b.hash;
}

}  // namespace constgen_probe
