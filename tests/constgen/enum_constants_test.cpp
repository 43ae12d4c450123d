// The conversion in memory: input bytes against expected bytes, through small
// buffers as well, so that lines across block boundaries are exercised.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "block_shapes.h"
#include "bytes.h"
#include "enum_constants.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "text_models.h"

namespace {

using testsupport::ChunkedSource;
using namespace std::string_literals;  // "..."s keeps zero bytes

std::string convert(const std::string& input, testsupport::BlockShape shape) {
    return testsupport::convertInShape(input, shape, constgen::convertEnums);
}

struct ConvertCase {
    const char* name;
    std::string input;
    std::string expected;
};
PRINT_CASE_NAME(ConvertCase)

const std::string kColours = "typedef enum {\n    RED,\n    GREEN,\n    BLUE\n} Colour;\n";
const std::string kColourDefines = "#define     RED 0\r\n#define     GREEN 1\r\n#define     BLUE 2\r\n";

const std::vector<ConvertCase> kCases = {
    {"MembersNumberedFromZero", kColours, kColourDefines},
    {"EveryBlockStartsAgainAtZero", kColours + "int x;\n" + kColours, kColourDefines + kColourDefines},
    {"CrLfLineEnds", "typedef enum {\r\n    RED,\r\n    GREEN,\r\n    BLUE\r\n} Colour;\r\n", kColourDefines},
    // CR LF text is skipped with its carriage returns where no opening can
    // stand: one anywhere else must still vanish first.
    {"CarriageReturnsInsideTheOpening", "x\r\nty\rpedef enum\r {\r\r\nA,\r\n\r}\r\n", "#define A 0\r\n"},
    {"CarriageReturnBeforeTheOpening", "x\n\rtypedef enum {\nA\n}\n", "#define A 0\r\n"},
    {"CarriageReturnAfterTheLineFeed", "int x;\r\n\r\r\rtypedef enum {\r\nA\r\n}\r\n", "#define A 0\r\n"},
    {"TextOutsideBlocksSkipped", "int a, b;\n#define X 1\n", ""},
    {"NoBlockGivesNothing", "", ""},
    {"OpeningWithoutBlankBeforeBrace", "typedef enum{\nA,\n}\n", ""},
    {"OpeningWithTwoBlanks", "typedef  enum {\nA,\n}\n", ""},
    {"OpeningIndented", "  typedef enum {\nA,\n}\n", ""},
    {"OpeningWithMemberOnIt", "typedef enum { RED,\nA,\n}\n", ""},
    {"OpeningWithTrailingBlank", "typedef enum { \nA,\n}\n", ""},
    {"OpeningInsideALine", "x typedef enum {\nA,\n}\n", ""},
    {"OpeningAfterAZeroByte", "\0typedef enum {\nA,\n}\n"s, ""},
    {"OpeningAsTheLastBytes", "int x;\ntypedef enum {", ""},
    {"BracesEverywhereElse", "{\n{{ {\ntypedef enum {{\nenum {\ntypedef enum {\nA\n}\n", "#define A 0\r\n"},
    {"InitialiserStaysInTheText", "typedef enum {\n    RED = 4,\n}\n", "#define     RED = 4 0\r\n"},
    {"CutAtTheLastCommaEvenInAComment", "typedef enum {\n    A, /* x, y */\n}\n", "#define     A, /* x 0\r\n"},
    {"EmptyLineIsAMember", "typedef enum {\nA,\n\nB\n}\n", "#define A 0\r\n#define  1\r\n#define B 2\r\n"},
    {"IndentedBraceIsAMember", "typedef enum {\nA,\nB,\nC,\n  } Colour;\nD\n}\n",
     "#define A 0\r\n#define B 1\r\n#define C 2\r\n#define   } Colour; 3\r\n#define D 4\r\n"},
    {"ClosingRightAfterOpening", "typedef enum {\n} Empty;\n", ""},
    {"ClosingLineWithoutLineFeed", "typedef enum {\nA\n} Colour;", "#define A 0\r\n"},
    {"LastMemberWithoutLineFeedKeepsAll", "typedef enum {\nA,\nBC", "#define A 0\r\n#define BC 1\r\n"},
    {"InputEndsInsideABlock", "typedef enum {\nA,\nB,\n", "#define A 0\r\n#define B 1\r\n"},
    {"InputEndsInsideABlockWithoutALineFeed", "typedef enum {\nA,\nB", "#define A 0\r\n#define B 1\r\n"},
    {"CtrlZEndsTheInput", "typedef enum {\nA,\nB\x1a,\nC,\n}\n", "#define A 0\r\n#define B 1\r\n"},
    {"ZeroByteEndsTheMemberText", "typedef enum {\nA\0, junk\nB,\n}\n"s, "#define A 0\r\n#define B 1\r\n"},
    {"ZeroByteEndsTheOpeningLine", "typedef enum {\0 junk\nA,\n}\n"s, "#define A 0\r\n"},
    {"ZeroByteBeforeBraceIsNoClosing", "typedef enum {\n\0}\nA\n}\n"s, "#define  0\r\n#define A 1\r\n"},
    // The historical tool read 1,022-byte pieces: a long member gave several
    // definitions and shifted the numbers of all members after it.
    {"LongMemberLineIsOneMember", "typedef enum {\n" + std::string(3000, 'M') + ",\nNEXT\n}\n",
     "#define " + std::string(3000, 'M') + " 0\r\n#define NEXT 1\r\n"},
    {"MemberOfExactly1022Bytes", "typedef enum {\n" + std::string(1022, 'M') + "\nNEXT\n}\n",
     "#define " + std::string(1022, 'M') + " 0\r\n#define NEXT 1\r\n"},
    // ... and a piece that began with "}" closed the block.
    {"BraceInsideALongLineClosesNothing", "typedef enum {\n" + std::string(1022, ' ') + "} x,\nNEXT\n}\n",
     "#define " + std::string(1022, ' ') + "} x 0\r\n#define NEXT 1\r\n"},
};

class ConvertEnums : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertEnums, WritesOneDefinePerMemberLine) {
    for (const testsupport::BlockShape& shape : testsupport::kBlockShapes) {
        EXPECT_BYTES_EQ(GetParam().expected, convert(GetParam().input, shape)) << testsupport::describe(shape);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertEnums, testing::ValuesIn(kCases), testsupport::CaseName());

// A zero byte ends a member line's text: one at every place of member lines
// of up to 25 bytes, against the model.
TEST(ConvertEnumsModel, ZeroByteAtEveryPlaceOfShortMemberLines) {
    for (std::size_t length = 1; length <= 25; ++length) {
        for (std::size_t zero = 0; zero < length; ++zero) {
            std::string line(length, 'm');
            line[zero] = '\0';
            const std::string input = "typedef enum {\n" + line + ",\nB\n}\n";
            for (const testsupport::BlockShape& shape : testsupport::kBlockShapes) {
                EXPECT_BYTES_EQ(testsupport::modelConvertEnums(input), convert(input, shape))
                    << "zero at " << zero << " of " << length << ", " << testsupport::describe(shape);
            }
        }
    }
}

// A read of nothing but carriage returns (as many as the opening's length
// less one, or more) that ends in the opening's first byte at a line start:
// the fast search must not take the block for text it can pass over.
TEST(ConvertEnums, AReadOfCarriageReturnsEndingInTheOpeningsFirstByte) {
    ChunkedSource source({std::string(13, '\r') + "t", "ypedef enum {\n  A,\n}\n"});
    EXPECT_EQ(testsupport::runConversion(source, 64, 64, constgen::convertEnums), "#define   A 0\r\n");
}

// A 16-bit counter wrapped after 65,535 and gave two members the same value.
TEST(ConvertEnumsCounter, CountsOnPast65535) {
    std::string input = "typedef enum {\n";
    for (int i = 0; i < 65537; ++i) {
        input += "M,\n";
    }
    std::string output = convert(input + "}\n", {1 << 20, 65536, 65536});
    EXPECT_NE(output.find("#define M 65535\r\n#define M 65536\r\n"), std::string::npos);
    EXPECT_EQ(output.find("#define M 0\r\n", 1), std::string::npos) << "the counter wrapped";
}

// The README promises that constgen writes in large blocks: thousands of
// member lines cost one sink write per buffer filled, not one each.
TEST(ConvertEnumsWrites, MemberLinesCostNoWriteEach) {
    std::string input = "typedef enum {\n";
    for (int i = 0; i < 5000; ++i) {
        input += "    MEMBER_" + std::to_string(i) + ",\n";
    }
    ChunkedSource source = ChunkedSource::cut(input, 65536);
    std::vector<char> inBuffer(65536);
    std::vector<char> outBuffer(65536);
    dostext::DosReader reader(source, inBuffer.data(), inBuffer.size());
    testsupport::RecordingSink sink;
    dostext::DosWriter out(sink, outBuffer.data(), outBuffer.size());
    constgen::convertEnums(reader, out);
    out.flush();
    const std::size_t size = sink.joined().size();
    ASSERT_GT(size, outBuffer.size());
    EXPECT_EQ(sink.writes.size(), (size + outBuffer.size() - 1) / outBuffer.size());
}

// The plain model, on inputs drawn from the pieces that matter.
TEST(ConvertEnumsModel, AgreesOnRandomInputs) {
    const std::vector<std::string> pieces = {"typedef enum {",
                                             "typedef enum {\n",
                                             "typedef enum {\r\n",
                                             "\n",
                                             "}",
                                             "} X;\n",
                                             "A",
                                             ",",
                                             " ",
                                             "{",
                                             "\r",
                                             "\0"s,
                                             "/* a, b */",
                                             "\x1a"};
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        std::string input;
        for (std::size_t i = random() % 60; i > 0; --i) {
            const std::string& piece = pieces[random() % pieces.size()];
            if (piece != "\x1a" || random() % 4 == 0) {
                input += piece;
            }
        }
        SCOPED_TRACE(testsupport::escapeBytes(input));
        for (const testsupport::BlockShape& shape : testsupport::kBlockShapes) {
            EXPECT_BYTES_EQ(testsupport::modelConvertEnums(input), convert(input, shape))
                << testsupport::describe(shape);
        }
    }
}

// CR LF text is skipped with its carriage returns kept wherever no opening
// can stand: carriage returns inside and around openings, split across
// blocks of every size, must not hide one or make one up.
TEST(ConvertEnumsModel, AgreesWithCarriageReturnsInsideOpenings) {
    const std::vector<std::string> pieces = {"typedef", " enum", " {", "t", "ypedef enum {", "\r", "\r\r", "\n",
                                             "\r\n",    "A,",    "}",  "x"};
    std::mt19937 random(20261223);
    for (int round = 0; round < 2000; ++round) {
        std::string input;
        for (std::size_t i = random() % 40; i > 0; --i) {
            input += pieces[random() % pieces.size()];
        }
        SCOPED_TRACE(testsupport::escapeBytes(input));
        const std::string expected = testsupport::modelConvertEnums(input);
        for (const testsupport::BlockShape& shape : testsupport::kBlockShapes) {
            EXPECT_BYTES_EQ(expected, convert(input, shape)) << testsupport::describe(shape);
        }
    }
}

}  // namespace
