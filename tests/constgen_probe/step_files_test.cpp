// The files one step writes for the next, read back strictly: a stamp or a
// list that is not exactly as the steps write it is refused, never taken
// for another header's or a nearly right one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "byte_stream.h"
#include "enumeration_list.h"
#include "input_stamp.h"
#include "named_cases.h"

namespace {

struct FileCase {
    const char* name;
    std::string text;
};
PRINT_CASE_NAME(FileCase)

class RefusedStamp : public testing::TestWithParam<FileCase> {};

TEST(StampText, ReadsBackAsWritten) {
    constgen_probe::Stamps stamps;
    stamps.input = {12, 345, 6789};
    const std::string text = constgen_probe::stampText(stamps);
    dostext::MemorySource source(text);
    std::optional<constgen_probe::Stamps> read = constgen_probe::readStamps(source);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_TRUE(read->input == stamps.input);
    EXPECT_FALSE(read->constants.has_value());
}

TEST_P(RefusedStamp, IsNoStamp) {
    dostext::MemorySource source(GetParam().text);
    EXPECT_FALSE(constgen_probe::readStamps(source).has_value());
}

constgen_probe::Stamps plain() {
    constgen_probe::Stamps stamps;
    stamps.input = {12, 345, 6789};
    return stamps;
}

std::string withCrLf() {
    std::string text = constgen_probe::stampText(plain());
    text.insert(text.find('\n'), "\r");
    return text;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStamp,
                         testing::ValuesIn(std::vector<FileCase>{
                             // A line end that is not the steps' own: the
                             // stamp of a file an editor saved, not ours.
                             {"LineEndedInCrLf", withCrLf()},
                             {"Empty", ""},
                             {"Cut", constgen_probe::stampText(plain()).substr(0, 5)},
                         }),
                         testsupport::CaseName());

class RefusedList : public testing::TestWithParam<FileCase> {};

// The head as the steps write it, before any enumeration.
const std::string kListHead = [] {
    constgen_probe::EnumerationList list;
    list.identity = 7;
    list.linesOf = "/h.h";
    return constgen_probe::listText(list);
}();

// Every kind of record: the name the header is included as, those left
// out, the enumeration the scan could not read, and the enumerations.
TEST(ListText, ReadsBackAsWritten) {
    constgen_probe::EnumerationList written;
    written.identity = 7;
    written.linesOf = "/h.h";
    written.language = constgen_probe::SourceLanguage::Cxx;
    written.includedAs = "<h.h>";
    written.leftOut = {{2, "scoped"}, {4, "in a template"}};
    written.unreadableLine = 9;
    written.unreadable = "an enumeration the scanner can't read: `B` after an enumerator";
    written.enumerations = {{3, "n::", {{"ZERO", 3}, {"ONE", 0}}}};
    const std::string text = constgen_probe::listText(written);
    dostext::MemorySource source(text);
    constgen_probe::EnumerationList list = constgen_probe::readList(source, "the list");
    EXPECT_EQ(constgen_probe::listText(list), text);
    EXPECT_EQ(list.unreadableLine, 9U);
    EXPECT_EQ(list.unreadable, written.unreadable);
    ASSERT_EQ(list.leftOut.size(), 2U);
    EXPECT_EQ(list.leftOut[1].reason, "in a template");
    ASSERT_EQ(list.enumerations.size(), 1U);
    EXPECT_EQ(list.enumerations[0].scope, "n::");
    EXPECT_EQ(list.enumerations[0].enumerators[0].name, "ZERO");
    EXPECT_EQ(list.enumerations[0].enumerators[0].line, 3U);
}

TEST_P(RefusedList, IsNoList) {
    dostext::MemorySource source(GetParam().text);
    EXPECT_THROW(constgen_probe::readList(source, "the list"), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedList,
                         testing::ValuesIn(std::vector<FileCase>{
                             // A number must be all digits: "2x" is not 2.
                             {"LineNumberWithALetter", kListHead + "enumeration 3 1\n2x ZERO\n"},
                             // Above 2^64 - 1 it would wrap round to a small line.
                             {"LineNumberBeyond64Bits", kListHead + "enumeration 3 1\n18446744073709551616 ZERO\n"},
                             {"FewerEnumeratorsThanCounted", kListHead + "enumeration 3 2\n3 ZERO\n"},
                             {"NoNameAfterTheLine", kListHead + "enumeration 3 1\n3 \n"},
                             // A column says an expression follows: none is no list's.
                             {"AColumnWithoutAnExpression", kListHead + "enumeration 3 1\n3 ZERO 5\n"},
                             {"AnEmptyExpressionAfterTheColumn", kListHead + "enumeration 3 1\n3 ZERO 5 \n"},
                             {"ALeftOutLineWithoutAReason", kListHead + "left-out 3\n"},
                         }),
                         testsupport::CaseName());

}  // namespace
