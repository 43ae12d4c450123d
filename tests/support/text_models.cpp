/*
 * Computes expected outputs the slow, plain way. Each model first cleans the bytes as DOS text and
 * splits them at line feeds; the two converters then differ in whether an empty piece after the
 * last line feed counts.
 */
#include "text_models.h"

#include <algorithm>

namespace testsupport {

std::string modelDosText(const std::string& bytes) {
    // The cut comes first, so nothing behind the first Ctrl-Z matters: "a\r\nb\x1a" followed by
    // "c" gives "a\nb".
    std::string text = bytes.substr(0, bytes.find('\x1a'));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

namespace {

// Every piece between line feeds, the last one included even when empty.
std::vector<std::string> splitAtLineFeeds(const std::string& text) {
    // "a\nb\n" gives "a", "b" and "". Even empty text gives one piece, so callers may use back().
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

std::vector<std::string> modelLines(const std::string& bytes) {
    std::vector<std::string> lines = splitAtLineFeeds(modelDosText(bytes));
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::string modelRewriteDefines(const std::string& bytes) {
    std::string result;
    // Takes the pieces rather than modelLines(), so "a\n" gives "a\r\n\r\n" and empty input gives
    // "\r\n". Only the first "-define" of a line changes.
    for (std::string line : splitAtLineFeeds(modelDosText(bytes))) {
        std::size_t at = line.find("-define");
        if (at != std::string::npos) {
            line[at] = '#';
        }
        result += line + "\r\n";
    }
    return result;
}

std::string modelConvertEnums(const std::string& bytes) {
    std::vector<std::string> lines = modelLines(bytes);
    for (std::string& line : lines) {
        line = line.substr(0, line.find('\0'));
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size();) {
        // The header must match exactly. i++ moves on to the first member either way.
        if (lines[i++] != "typedef enum {") {
            continue;
        }
        // "A,", "B" and "} T;" give "#define A 0" and "#define B 1". Text from the last comma on
        // is dropped, an empty line takes a number too, and an enum left open ends with the input.
        for (unsigned long number = 0; i < lines.size() && lines[i].rfind('}', 0) != 0; ++i, ++number) {
            result += "#define " + lines[i].substr(0, lines[i].rfind(',')) + " " + std::to_string(number) + "\r\n";
        }
        ++i;  // the closing line
    }
    return result;
}

}  // namespace testsupport
