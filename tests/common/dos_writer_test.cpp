/*
 * Writes text through a DosWriter into sinks held in memory and compares the bytes that come out.
 * A table of cases runs through one parameterised test, which looks only at the joined output. A
 * separate test looks at the individual sink writes, and the last one at a sink that runs full.
 * Written text may wait in the caller's buffer, so each test calls flush before it expects the
 * final bytes.
 */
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
    // Eight bytes, so the 50-byte text of LongerThanTheBuffer, 51 once stored, can't fit in one
    // filling.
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
    // The second flush found nothing to write, and "x\r\n" is still waiting in the buffer.
    EXPECT_EQ(sink.writes, std::vector<std::string>{"#define A\r\n"});
    writer.flush();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"#define A\r\n", "x\r\n"}));
}

TEST(DosWriter, SinkFailureReachesTheCaller) {
    testsupport::FullSink sink(3);
    char buffer[64];
    dostext::DosWriter writer(sink, buffer, sizeof buffer);
    // The 23 stored bytes fit in the buffer, so the failure is expected from flush.
    writer.write("more than three bytes\n");
    try {
        writer.flush();
        FAIL() << "a full sink went unnoticed";
    } catch (const dostext::FileError& error) {
        EXPECT_EQ(error.errorNumber(), ENOSPC);
    }
}

}  // namespace
