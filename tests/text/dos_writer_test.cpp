#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "bytes.h"
#include "dos_writer.h"
#include "file_error.h"
#include "memory_streams.h"
#include "named_cases.h"

namespace {

using testsupport::RecordingSink;

struct WriteCase {
    const char* name;
    std::string text;
    std::string expected;
};
PRINT_CASE_NAME(WriteCase)

const std::vector<WriteCase> kWriteCases = {
    {"Empty", "", ""},
    {"NoLineFeed", "abc", "abc"},
    {"LineFeedBecomesCrLf", "a\nb\n", "a\r\nb\r\n"},
    {"LineFeedsOnly", "\n\n", "\r\n\r\n"},
    {"OtherControlBytesAsTheyAre", std::string("\r\x1a\0", 3), std::string("\r\x1a\0", 3)},
    {"LongerThanTheBuffer", std::string(40, 'x') + "\n" + std::string(9, 'y'),
     std::string(40, 'x') + "\r\n" + std::string(9, 'y')},
};

class DosWriterText : public testing::TestWithParam<WriteCase> {};

TEST_P(DosWriterText, StoresLineFeedsAsCrLfAndAddsNothing) {
    RecordingSink sink;
    char buffer[8];
    dostext::DosWriter writer(sink, buffer, sizeof buffer);
    writer.write(GetParam().text);
    writer.flush();
    EXPECT_BYTES_EQ(GetParam().expected, sink.joined());
}

INSTANTIATE_TEST_SUITE_P(Cases, DosWriterText, testing::ValuesIn(kWriteCases), testsupport::CaseName());

// The caller decides when the system is called: once per flush, never for an
// empty buffer, never behind its back while the buffer has room.
TEST(DosWriter, OneSinkWritePerFlush) {
    RecordingSink sink;
    char buffer[64];
    dostext::DosWriter writer(sink, buffer, sizeof buffer);
    writer.write("#define A");
    writer.endLine();
    writer.flush();
    writer.flush();
    writer.write("x");
    writer.endLine();
    EXPECT_EQ(sink.writes, std::vector<std::string>{"#define A\r\n"});
    writer.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"#define A\r\n", "x\r\n"}));
}

// writeLine copies its parts without a line-feed search and ends the line:
// in the room left, after a flush when the line does not fit there, or
// straight to the sink when it is longer than the whole buffer.
TEST(DosWriter, WriteLineFillsTheBufferBeforeAnyWrite) {
    RecordingSink sink;
    char buffer[12];
    dostext::DosWriter writer(sink, buffer, sizeof buffer);
    using std::string_view;
    writer.writeLine(string_view("ab"), string_view(""), string_view("c"));  // 5 bytes
    writer.writeLine(string_view("defgh"));                                  // 7: exactly full
    EXPECT_TRUE(sink.writes.empty()) << "a write while the buffer had room";
    writer.writeLine(string_view("i"));  // does not fit: the full buffer goes first
    writer.writeLine(string_view("a line longer"), string_view(" than the buffer"));
    writer.writeLine(string_view(""));             // joins the line end in the buffer
    writer.writeLine(string_view("0123456789"));   // 12: the whole buffer, after a flush
    writer.writeLine(string_view("0123456789a"));  // 13: one more than the buffer holds
    writer.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"abc\r\ndefgh\r\n", "i\r\n", "a line longer", " than the buffer",
                                                     "\r\n\r\n", "0123456789\r\n", "0123456789a", "\r\n"}));
}

TEST(DosWriter, SinkFailureReachesTheCaller) {
    testsupport::FullSink sink(3);
    char buffer[64];
    dostext::DosWriter writer(sink, buffer, sizeof buffer);
    writer.write("more than three bytes\n");
    try {
        writer.flush();
        FAIL() << "a full sink went unnoticed";
    } catch (const host::FileError& error) {
        EXPECT_EQ(error.errorNumber(), ENOSPC);
    }
}

}  // namespace
