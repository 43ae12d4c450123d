// Every token the scans look for, placed at every offset within a few bytes
// of every boundary the code has, in LF and in CR LF text, through both
// conversions and the line reader, against the plain models. The fast paths
// split text at these boundaries (a chunk of a scan, a word of the
// writer's short-text path, a block of the reader): a fault there shows only
// when a token straddles one. The boundaries come from the code's own
// headers, so a changed size moves the sweep with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes.h"
#include "define_rewrite.h"
#include "enum_constants.h"
#include "enum_rules.h"
#include "memory_streams.h"
#include "text_limits.h"
#include "text_models.h"

namespace {

using namespace std::string_literals;  // "..."s keeps zero bytes
using dostext::kBlockSize;
using dostext::kScanChunk;
using dostext::kScanGroup;

// How far an opening line's brace stands from the line's start: the search
// for the opening finds braces and looks back this far.
constexpr std::size_t kBraceOffset = constgen::kOpening.size() - 1;

struct Boundary {
    const char* name;
    std::size_t offset;  // from the start of the input, or of the first member line
};

// The opening scan starts kBraceOffset bytes in; the lone carriage return
// search at 0. Both are swept at the end of the first chunk and of a later
// one.
const std::vector<Boundary> kBoundaries = {
    {"look-back before the brace", kBraceOffset},
    {"first group of the opening scan", kBraceOffset + kScanGroup},
    {"a later group of the opening scan", kBraceOffset + 3 * kScanGroup},
    {"first chunk of the opening scan", kBraceOffset + kScanChunk},
    {"a later chunk of the opening scan", kBraceOffset + 3 * kScanChunk},
    {"first chunk of the carriage-return scan", kScanChunk},
    {"a later chunk of the carriage-return scan", 3 * kScanChunk},
    {"the writer's short text", dostext::kShortText},
    {"reader's block", kBlockSize},
};

// A token, and the bytes of it that are placed on each offset in turn.
struct Token {
    const char* name;
    std::string text;
    std::vector<std::size_t> keys;
};

const std::vector<Token> kTokens = {
    {"opening line", "typedef enum {", {0, kBraceOffset}},
    {"opening with a lone carriage return", "typedef\r enum {", {7}},
    {"opening with a lone carriage return before its brace", "typedef enum \r{", {kBraceOffset}},
    {"brace", "{", {0}},
    {"another byte where the brace stands", "typedef enum (", {kBraceOffset}},
    {"lone carriage return", "\r", {0}},
    {"CR LF", "\r\n", {0, 1}},
    {"Ctrl-Z", "\x1a", {0}},
    {"zero byte", "\0"s, {0}},
    {"closing line", "}", {0}},
    {"-define", "-define", {0, 6}},
};

// What stands before the token, `length` bytes of it.
enum class Before { LineStart, MidLine, InBlock };

std::string before(Before kind, std::size_t length, const std::string& lineEnd) {
    switch (kind) {
        case Before::LineStart:
            return length < lineEnd.size() ? std::string(length, 'x')
                                           : std::string(length - lineEnd.size(), 'x') + lineEnd;
        case Before::MidLine:
            return std::string(length, 'x');
        case Before::InBlock: {
            std::string members;
            while (members.size() < length) {
                members += "m," + lineEnd;
            }
            return "typedef enum {" + lineEnd + members.substr(0, length);
        }
    }
    return {};
}

// Text after the token: the rest of a block, and another one that must
// still be found.
std::string after(const std::string& lineEnd) {
    return lineEnd + "A," + lineEnd + "}" + lineEnd + "typedef enum {" + lineEnd + "B" + lineEnd + "}" + lineEnd;
}

std::string lines(const std::string& input, std::size_t capacity) {
    testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(input, kBlockSize);
    std::string joined;
    for (const std::string& line : testsupport::readAllLines(source, capacity)) {
        joined += line + "\n";
    }
    return joined;
}

std::string modelLines(const std::string& input) {
    std::string joined;
    for (const std::string& line : testsupport::modelLines(input)) {
        joined += line + "\n";
    }
    return joined;
}

// The programs' shape (blocks of kBlockSize everywhere), and one whose
// writer's buffer ends near the token.
template <class Convert>
std::vector<std::string> convertInShapes(const std::string& input, std::size_t offset, Convert convert) {
    std::vector<std::string> results;
    for (std::size_t writerCapacity : {kBlockSize, std::max<std::size_t>(offset, 2)}) {
        testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(input, kBlockSize);
        results.push_back(testsupport::runConversion(source, kBlockSize, writerCapacity, convert));
    }
    return results;
}

TEST(BoundarySweep, EveryTokenAtEveryBoundaryMatchesTheModels) {
    std::size_t inputs = 0;
    std::size_t failures = 0;
    auto expectEqual = [&](const std::string& what, const std::string& input, const std::string& expected,
                           const std::string& actual) {
        if (expected != actual && ++failures <= 10) {
            ADD_FAILURE() << what << " differs from the model for an input of " << input.size() << " bytes";
        }
    };
    for (const Boundary& boundary : kBoundaries) {
        for (const Token& token : kTokens) {
            for (std::size_t key : token.keys) {
                for (std::size_t offset = boundary.offset >= 4 ? boundary.offset - 4 : 0; offset <= boundary.offset + 4;
                     ++offset) {
                    if (offset < key) {
                        continue;
                    }
                    for (const std::string lineEnd : {"\n", "\r\n"}) {
                        for (Before kind : {Before::LineStart, Before::MidLine, Before::InBlock}) {
                            const std::string input = before(kind, offset - key, lineEnd) + token.text + after(lineEnd);
                            const std::string where = std::string(token.name) + " (byte " + std::to_string(key) +
                                                      ") at " + std::to_string(offset) + ", " + boundary.name +
                                                      (lineEnd == "\n" ? ", LF" : ", CR LF") + ", before it kind " +
                                                      std::to_string(static_cast<int>(kind));
                            ++inputs;
                            const std::string defines = testsupport::modelConvertEnums(input);
                            for (const std::string& result : convertInShapes(input, offset, constgen::convertEnums)) {
                                expectEqual("constgen: " + where, input, defines, result);
                            }
                            const std::string rewritten = testsupport::modelRewriteDefines(input);
                            for (const std::string& result : convertInShapes(input, offset, dashfix::rewriteDefines)) {
                                expectEqual("dashfix: " + where, input, rewritten, result);
                            }
                            expectEqual("lines: " + where, input, modelLines(input), lines(input, kBlockSize));
                        }
                    }
                }
            }
        }
    }
    std::cout << inputs << " inputs swept\n";
    EXPECT_EQ(failures, 0u);
}

}  // namespace
