// The line rewrite in memory: input bytes against expected bytes, each case
// run through small buffers and tiny source blocks as well, so that a
// "-define" or a line end across a block boundary is exercised everywhere.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "block_shapes.h"
#include "bytes.h"
#include "define_rewrite.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "text_models.h"

namespace {

using testsupport::ChunkedSource;
using testsupport::RecordingSink;
using namespace std::string_literals;  // "..."s keeps zero bytes

// Every block shape gives the same bytes.
void expectRewrite(const std::string& input, const std::string& expected) {
    for (const testsupport::BlockShape& shape : testsupport::kBlockShapes) {
        EXPECT_BYTES_EQ(expected, testsupport::convertInShape(input, shape, dashfix::rewriteDefines))
            << testsupport::describe(shape);
    }
}

struct RewriteCase {
    const char* name;
    std::string input;
    std::string expected;
};
PRINT_CASE_NAME(RewriteCase)

const std::vector<RewriteCase> kCases = {
    {"AtLineStart", "-define FOO 1", "#define FOO 1\r\n"},
    {"AfterBlanks", "   -define FOO", "   #define FOO\r\n"},
    {"OnlyTheFirstOnALine", "x -define a -define b", "x #define a -define b\r\n"},
    {"EveryLineOnItsOwn", "-define a\n-define b", "#define a\r\n#define b\r\n"},
    {"DoubleDash", "--define", "-#define\r\n"},
    {"NoWordBoundaryNeeded", "-defined", "#defined\r\n"},
    {"CaseSensitive", "-DEFINE", "-DEFINE\r\n"},
    {"BlankInside", "- define", "- define\r\n"},
    {"PrefixAtEndOfInput", "x -defin", "x -defin\r\n"},
    {"NoDefineCopiedAsIs", "int x;", "int x;\r\n"},
    // An input ending with a line feed gets one more, empty line.
    {"FinalLineFeedGivesEmptyLastLine", "a\nb\n", "a\r\nb\r\n\r\n"},
    {"NoFinalLineFeed", "a\nb", "a\r\nb\r\n"},
    {"EmptyInputGivesOneLineEnd", "", "\r\n"},
    {"CrLfInputSameAsLf", "-define A\r\nb\r\n", "#define A\r\nb\r\n\r\n"},
    {"CarriageReturnInsideLineDropped", "a\rb-\rdefine", "ab#define\r\n"},
    {"CtrlZEndsInputMidLine",
     "a\n-define b\x1a"
     "c\n-define d\n",
     "a\r\n#define b\r\n"},
    {"CtrlZAtStart",
     "\x1a"
     "-define\n",
     "\r\n"},
    // The historical tool cut the line at a zero byte; it is data here.
    {"ZeroByteIsCopiedAndSearchedPast", "a\0-define\n"s, "a\0#define\r\n\r\n"s},
    // The historical tool cut lines into 498-byte pieces.
    {"LongLineStaysOneLine", std::string(1000, 'x') + "\n", std::string(1000, 'x') + "\r\n\r\n"},
    {"DefineWhereThePiecesWouldHaveMet", std::string(495, 'x') + "-define", std::string(495, 'x') + "#define\r\n"},
    {"DefineFarIntoALongLine", std::string(70000, 'y') + "-define" + std::string(10, 'z'),
     std::string(70000, 'y') + "#define" + std::string(10, 'z') + "\r\n"},
};

class DefineRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(DefineRewrite, RewritesFirstDashDefinePerLine) { expectRewrite(GetParam().input, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, DefineRewrite, testing::ValuesIn(kCases), testsupport::CaseName());

// Each line reaches the system whole and at once, so a reader of the output
// (or a crash) never sees half a line or a line held back.
TEST(DefineRewriteFlush, OneWritePerLine) {
    RecordingSink sink;
    ChunkedSource source({"-define A\nb\n"});
    std::vector<char> inBuffer(65536);
    std::vector<char> outBuffer(65536);
    dostext::DosReader in(source, inBuffer.data(), inBuffer.size());
    dostext::DosWriter out(sink, outBuffer.data(), outBuffer.size());
    dashfix::rewriteDefines(in, out);
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"#define A\r\n", "b\r\n", "\r\n"}));
}

// The plain model, on inputs drawn from the bytes that matter.
TEST(DefineRewriteModel, AgreesOnRandomInputs) {
    const std::vector<std::string> pieces = {
        "-", "define", "-define", "-defin", "e", "\n", "\r", "\r\n", "x", " ", std::string(1, '\0'), "\x1a"};
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        std::string input;
        std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& piece = pieces[random() % pieces.size()];
            // Ctrl-Z ends everything; keep it rare so that most inputs run long.
            if (piece == "\x1a" && random() % 4 != 0) {
                continue;
            }
            input += piece;
        }
        SCOPED_TRACE(testsupport::escapeBytes(input));
        expectRewrite(input, testsupport::modelRewriteDefines(input));
    }
}

}  // namespace
