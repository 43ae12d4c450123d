// The tee and the drain that every whole reading goes through: each byte
// once, in order, to both ends, whatever the source's chunks, and a limit
// that stops at its byte.
#include <gtest/gtest.h>

#include <string>

#include "byte_stream.h"
#include "memory_streams.h"

namespace {

TEST(ByteStream, TheTeeCopiesWhatTheReaderTakesAndTheDrainTheRest) {
    const std::string text = "typedef enum {\r\n    A\r\n} T;\r\n" + std::string(40000, 'x');
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{65536}}) {
        testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(text, chunk);
        dostext::StringSink copy;
        dostext::TeeSource tee(source, copy);
        char first[10];
        std::size_t taken = 0;
        while (taken < sizeof first) {
            const std::size_t count = tee.read(first + taken, sizeof first - taken);
            ASSERT_GT(count, 0u);
            taken += count;
        }
        EXPECT_EQ(copy.bytes, text.substr(0, sizeof first)) << "chunks of " << chunk;
        dostext::StringSink rest;
        EXPECT_TRUE(dostext::drain(tee, rest));
        EXPECT_EQ(rest.bytes, text.substr(sizeof first)) << "chunks of " << chunk;
        EXPECT_EQ(copy.bytes, text) << "chunks of " << chunk;
    }
}

TEST(ByteStream, TheDrainStopsPastItsLimit) {
    const std::string text(1000, 'a');
    for (std::uint64_t limit : {std::uint64_t{999}, std::uint64_t{1000}}) {
        testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(text, 100);
        dostext::StringSink sink;
        EXPECT_EQ(dostext::drain(source, sink, limit), limit == 1000) << limit;
    }
}

}  // namespace
