// In-process throughput of the text reader and both conversions, free of
// process start-up and file system noise, so that a regression in the code
// itself shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "define_rewrite.h"
#include "dos_reader.h"
#include "dos_writer.h"
#include "enum_constants.h"

namespace {

class MemorySource : public dostext::ByteSource {
public:
    explicit MemorySource(const std::string& text) : text_(text) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        std::size_t count = std::min(capacity, text_.size() - offset_);
        std::memcpy(buffer, text_.data() + offset_, count);
        offset_ += count;
        return count;
    }

private:
    const std::string& text_;
    std::size_t offset_ = 0;
};

class NullSink : public dostext::ByteSink {
public:
    void write(const char* data, std::size_t size) override { benchmark::DoNotOptimize(data + size); }
};

constexpr std::size_t kBlock = std::size_t{64} * 1024;
constexpr std::size_t kTextSize = 16 << 20;

// C-like text: short lines, one in twenty with "-define", and about one line
// in forty inside an enumeration of 5 to 50 members (`heavy`: one in three);
// with LF line ends, or (`crlf`) with CR LF, as DOS text files have them.
std::string makeSampleText(bool heavy) {
    std::mt19937 random(1);
    const unsigned blockOdds = heavy ? 300 : 1;
    std::string result;
    while (result.size() < kTextSize) {
        auto pick = random() % 1000;
        if (pick < 50) {
            result += "-define NAME_" + std::to_string(random() % 1000) + " 1\n";
        } else if (pick < 50 + blockOdds) {
            result += "typedef enum {\n";
            for (auto i = random() % 46 + 5; i > 0; --i) {
                result += "    MEMBER_" + std::to_string(i) + ",\n";
            }
            result += "} Kind;\n";
        } else {
            result += "static int value_" + std::to_string(random() % 9999) + "(int x) { return x; }\n";
        }
    }
    return result;
}

std::string withCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

// Argument 0, 1: mixed text with LF, CR LF; 2, 3: enumeration-heavy text.
const std::string& sampleText(std::int64_t kind = 1) {
    static const std::string samples[] = {makeSampleText(false), withCrLf(makeSampleText(false)), makeSampleText(true),
                                          withCrLf(makeSampleText(true))};
    return samples[kind];
}

// Built before the first benchmark starts, not inside its timing.
[[maybe_unused]] const std::string& kSampleBuiltEarly = sampleText();

void readerThroughput(benchmark::State& state) {
    static char buffer[kBlock];
    const std::string& text = sampleText(state.range(0));
    for (auto _ : state) {
        MemorySource source(text);
        dostext::DosReader reader(source, buffer, sizeof buffer);
        while (reader.fill()) {
            benchmark::DoNotOptimize(reader.buffered().data());
            reader.consume(reader.buffered().size());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// One conversion, `convert(reader, writer)`, over the sample text.
template <class Convert>
void conversionThroughput(benchmark::State& state, Convert convert) {
    static char inBuffer[kBlock];
    static char outBuffer[kBlock];
    const std::string& text = sampleText(state.range(0));
    for (auto _ : state) {
        MemorySource source(text);
        NullSink sink;
        dostext::DosReader in(source, inBuffer, sizeof inBuffer);
        dostext::DosWriter out(sink, outBuffer, sizeof outBuffer);
        convert(in, out);
        out.flush();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void dashfixThroughput(benchmark::State& state) { conversionThroughput(state, dashfix::rewriteDefines); }
void constgenThroughput(benchmark::State& state) { conversionThroughput(state, constgen::convertEnums); }

BENCHMARK(readerThroughput)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(dashfixThroughput)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(constgenThroughput)->Unit(benchmark::kMillisecond)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
