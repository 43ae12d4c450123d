// The reading rules, above all where a block of the source ends: a reader sees
// the bytes in whatever pieces the system hands them over.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bytes.h"
#include "dos_reader.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "text_models.h"

namespace {

using testsupport::ChunkedSource;

struct TextCase {
    const char* name;
    std::vector<std::string> chunks;  // the source's blocks
    std::string expected;             // all the text the reader delivers
};
PRINT_CASE_NAME(TextCase)

std::string readAll(ChunkedSource& source, std::size_t capacity) {
    std::vector<char> buffer(capacity);
    dostext::DosReader reader(source, buffer.data(), buffer.size());
    std::string text;
    while (reader.fill()) {
        EXPECT_FALSE(reader.buffered().empty()) << "fill() said more came, and nothing did";
        text += reader.buffered();
        reader.consume(reader.buffered().size());
    }
    EXPECT_TRUE(reader.atEnd());
    return text;
}

const std::vector<TextCase> kTextCases = {
    {"PlainText", {"ab\ncd\n"}, "ab\ncd\n"},
    {"EmptySource", {}, ""},
    {"CarriageReturnsDroppedAnywhere", {"\ra\rb\r\n\r"}, "ab\n"},
    {"CarriageReturnFirstByteOfBlock", {"ab", "\rcd"}, "abcd"},
    {"CarriageReturnLastByteOfBlock", {"ab\r", "cd"}, "abcd"},
    {"CrLfSplitAcrossBlocks", {"ab\r", "\ncd"}, "ab\ncd"},
    {"BlockOfNothingButCarriageReturns", {"a", "\r\r\r", "b"}, "ab"},
    {"CtrlZEndsTheData",
     {"ab\x1a"
      "cd\n"},
     "ab"},
    {"CtrlZFirstByteOfBlock",
     {"ab",
      "\x1a"
      "cd"},
     "ab"},
    {"CtrlZLastByteOfBlock", {"ab\x1a", "cd"}, "ab"},
    {"CtrlZRightAfterCarriageReturn",
     {"ab\r\x1a"
      "cd"},
     "ab"},
    {"CtrlZFirstByteOfInput",
     {"\x1a"
      "ab\n"},
     ""},
    {"ZeroByteIsData", {std::string("a\0b\n", 4)}, std::string("a\0b\n", 4)},
    {"HighBytesPassUnchanged", {"\xff\xfe\x80"}, "\xff\xfe\x80"},
};

class DosReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(DosReaderText, DeliversCleanedText) {
    for (std::size_t capacity : {16, 65536}) {
        ChunkedSource source(GetParam().chunks);
        EXPECT_BYTES_EQ(GetParam().expected, readAll(source, capacity)) << "buffer of " << capacity;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DosReaderText, testing::ValuesIn(kTextCases), testsupport::CaseName());

// Carriage returns in any number and at any place of a block read whole,
// against the model: the search for them must miss none and drop nothing
// else.
TEST(DosReader, CarriageReturnsAnywhereInLargeBlocks) {
    std::mt19937 random(20261223);
    const std::string alphabet = "ab\r\r\r\n";
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        ChunkedSource source({text});
        EXPECT_BYTES_EQ(testsupport::modelDosText(text), readAll(source, 256)) << "round " << round;
    }
}

// Guards against reading on behind a Ctrl-Z: a device or pipe may block there.
TEST(DosReader, NeverReadsTheSourceAgainAfterCtrlZ) {
    ChunkedSource source({"ab\x1a", "never\n"});
    EXPECT_EQ(readAll(source, 64), "ab");
    EXPECT_EQ(source.reads(), 1);
}

TEST(DosReader, KeepsUnconsumedTextAcrossFill) {
    ChunkedSource source({"abc", "def"});
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    ASSERT_TRUE(reader.fill());
    reader.consume(1);
    ASSERT_TRUE(reader.fill());
    EXPECT_EQ(reader.buffered(), "bcdef");
    EXPECT_FALSE(reader.fill());
    EXPECT_EQ(reader.buffered(), "bcdef");
}

// A fill after one byte of a full buffer was consumed must move the rest to
// the front and read on behind it; neither program does this today, so only
// this test reaches it.
TEST(DosReader, FillAfterPartOfAFullBufferLosesNothing) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
    ChunkedSource source = ChunkedSource::cut(text, 16);
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    std::string read;
    ASSERT_TRUE(reader.fill());
    ASSERT_EQ(reader.buffered().size(), sizeof buffer);
    do {
        read += reader.buffered().front();
        reader.consume(1);
    } while (reader.fill() || !reader.buffered().empty());
    EXPECT_EQ(read, text);
}

// The end is found lazily, by the read that runs into it.
TEST(DosReader, AtEndOnlyAfterAReadFindsTheEnd) {
    ChunkedSource source({"a\n"});
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    ASSERT_TRUE(reader.fill());
    EXPECT_FALSE(reader.atEnd());
    reader.consume(2);
    EXPECT_FALSE(reader.fill());
    EXPECT_TRUE(reader.atEnd());
}

// A fill with no room behind the buffered text could read nothing and look
// like the end of the data: it is an error in every build type instead.
TEST(DosReader, FillWithoutRoomIsAnError) {
    ChunkedSource source({std::string(20, 'x')});
    char buffer[16];
    dostext::DosReader reader(source, buffer, sizeof buffer);
    ASSERT_TRUE(reader.fill());
    ASSERT_EQ(reader.buffered().size(), sizeof buffer);
    EXPECT_THROW(reader.fill(), std::logic_error);
    reader.consume(1);
    EXPECT_TRUE(reader.fill()) << "room again after a consume";
}

}  // namespace
