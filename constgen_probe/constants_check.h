// The constants check: constgen's lines for a header held against the
// enumerations the compiler sees in it, with their compiled values. Every
// member line must be one plain name that is an enumerator, numbered as the
// enumeration numbers it, and every enumerator of a block constgen converts
// must get such a line. An enumeration of the header that constgen converts
// none of is only a warning: constgen was not asked for it.
//
// constgen and the compiler read the same bytes, each by its own rules:
// constgen drops every carriage return and ends the data at a Ctrl-Z; the
// compiler ends a line at a line feed, at CR LF and at a lone carriage
// return, and reads a Ctrl-Z as any other character. The enumerators' lines
// are the compiler's, and so is every line the check reports, because the
// user's other errors are numbered so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_stream.h"
#include "preprocessed_enums.h"
#include "text_limits.h"
#include "values_object.h"

namespace constgen_probe {

// The compiler's line of every place in constgen's lines, learnt from the
// header's bytes as they come. Memory grows with the lines (and the lone
// carriage returns), not with their length.
class CompilerLines : public dostext::ByteSink {
public:
    // The header's next bytes, in order; those behind a Ctrl-Z change
    // nothing, as constgen never reads them.
    void add(std::string_view bytes);
    void write(const char* data, std::size_t size) override { add(std::string_view(data, size)); }

    // The compiler's line of byte `column` of constgen's line `line` (both
    // counted from constgen's text, `line` from 1): a line constgen was
    // given, up to the last the bytes so far began.
    std::uint64_t lineAt(std::uint64_t line, std::uint64_t column) const;
    // The compiler's first and last lines of constgen's line `line`.
    std::uint64_t firstOf(std::uint64_t line) const { return starts_.at(line - 1); }
    std::uint64_t lastOf(std::uint64_t line) const { return lineAt(line, UINT64_MAX); }
    // The compiler's line of the Ctrl-Z that ended constgen's text, or
    // UINT64_MAX while none has.
    std::uint64_t endLine() const { return endLine_; }

private:
    std::vector<std::uint64_t> starts_{1};  // the compiler's line where each of constgen's begins
    // Where a lone carriage return ends one of the compiler's lines inside
    // one of constgen's: (constgen's line, the column of the byte after it).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> breaks_;
    std::uint64_t compilerLine_ = 1;
    std::uint64_t column_ = 0;
    bool afterCarriageReturn_ = false;
    std::uint64_t endLine_ = UINT64_MAX;
};

struct CheckMessage {
    std::uint64_t line;  // of the header, as the compiler numbers them
    bool isError;
    std::string text;
};

struct CheckResult {
    std::vector<CheckMessage> messages;  // in the order of the header's lines
    std::uint64_t memberLines = 0;
    std::uint64_t wrongMemberLines = 0;
    std::uint64_t enumeratorsWithoutLine = 0;

    bool passed() const { return wrongMemberLines == 0 && enumeratorsWithoutLine == 0; }
};

// `header` is the bytes constgen converts, as they are, read in blocks of
// `blockSize`; `enumerations` carry the compiler's lines, and `values` holds
// one value for each of their enumerators, in their order. An enumerator
// behind a Ctrl-Z is one constgen writes no line for, and so is every one of
// an enumeration that begins on a later line.
CheckResult checkConstants(dostext::ByteSource& header, const std::vector<Enumeration>& enumerations,
                           const std::vector<Value>& values, std::size_t blockSize = dostext::kBlockSize);

// The compiler's line of the first line of `header` that opens a block of
// constgen's ("typedef enum {"), read as checkConstants() reads it; 0 when
// constgen converts none.
std::uint64_t firstBlockLine(dostext::ByteSource& header, std::size_t blockSize = dostext::kBlockSize);

}  // namespace constgen_probe
