// Values through an object file: how they are spelt, how they are read back,
// and (with a C compiler) that the source the build compiles passes the
// strictest flags and leaves readable values whatever the optimisation.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiled_values.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "process.h"

namespace {

using constgen::Value;

struct SpeltCase {
    const char* name;
    Value value;
    std::string expected;
};
PRINT_CASE_NAME(SpeltCase)

class Spelt : public testing::TestWithParam<SpeltCase> {};

TEST_P(Spelt, ReadsBackAsTheSameValue) { EXPECT_EQ(constgen::spelt(GetParam().value), GetParam().expected); }

constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;

INSTANTIATE_TEST_SUITE_P(Cases, Spelt,
                         testing::ValuesIn(std::vector<SpeltCase>{
                             {"Zero", {false, 0}, "0"},
                             {"Negative", {true, 7}, "-7"},
                             {"LargestInt", {false, 2147483647}, "2147483647"},
                             // -2147483648 is the negation of a long (or unsigned) constant.
                             {"SmallestInt", {true, 2147483648U}, "(-2147483647 - 1)"},
                             {"BelowSmallestInt", {true, 2147483649U}, "-2147483649"},
                             {"LargestUnsignedInt", {false, 4294967295U}, "4294967295"},
                             {"LargestLongLong", {false, kTwoTo63 - 1}, "9223372036854775807"},
                             // Without a suffix no C99 type holds it.
                             {"AboveLongLong", {false, kTwoTo63}, "9223372036854775808ULL"},
                             {"LargestUnsignedLongLong", {false, UINT64_MAX}, "18446744073709551615ULL"},
                             {"SmallestLongLong", {true, kTwoTo63}, "(-9223372036854775807LL - 1)"},
                         }),
                         testsupport::CaseName());

const std::string kMarker = std::string("\x01") + "DOSDEFINE-VALUES:";

std::string array(const std::string& count, const std::string& records) {
    return kMarker + count + ":" + records + ":END";
}

struct ReadCase {
    const char* name;
    std::string object;
    std::size_t count;
    bool found;
    std::vector<std::string> expected;  // spelt
};
PRINT_CASE_NAME(ReadCase)

class ReadValues : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadValues, FindsExactlyTheValuesCompiled) {
    const ReadCase& row = GetParam();
    // In memory, and from a source whose blocks cut the marker and the array.
    for (std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        std::optional<std::vector<Value>> values;
        if (block == 0) {
            values = constgen::readValues(row.object, row.count);
        } else {
            testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(row.object, block);
            values = constgen::readValues(source, row.count);
        }
        ASSERT_EQ(values.has_value(), row.found) << "blocks of " << block;
        if (values) {
            std::vector<std::string> spelt;
            for (Value value : *values) {
                spelt.push_back(constgen::spelt(value));
            }
            EXPECT_EQ(spelt, row.expected) << "blocks of " << block;
        }
    }
}

const std::string kTwo = array("0000000002", "+00000000000000000004-00000000000000000007");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValues,
    testing::ValuesIn(std::vector<ReadCase>{
        {"AmongOtherBytes",
         std::string("\x7f"
                     "ELF\0\0",
                     6) +
             kTwo + std::string("\0rest", 5),
         2,
         true,
         {"4", "-7"}},
        {"NoneCompiled", array("0000000000", ""), 0, true, {}},
        {"NoMarker", "DOSDEFINE-VALUES:0000000002:", 2, false, {}},
        // The compile and the names disagree: never a line left out.
        {"OtherCount", kTwo, 3, false, {}},
        // Records and end where two would put them, but a count of three.
        {"CountFieldDisagrees", array("0000000003", "+00000000000000000004-00000000000000000007"), 2, false, {}},
        {"CutShort", kTwo.substr(0, kTwo.size() - 2), 2, false, {}},
        {"NotADigit", array("0000000001", "+0000000000000000000x"), 1, false, {}},
        {"NoSign", array("0000000001", "000000000000000000004"), 1, false, {}},
        {"Beyond64Bits", array("0000000001", "+18446744073709551616"), 1, false, {}},
        {"BelowTheSmallestLongLong", array("0000000001", "-09223372036854775809"), 1, false, {}},
        {"MinusZeroIsZero", array("0000000001", "-00000000000000000000"), 1, true, {"0"}},
        {"TwoCopiesThatAgree", kTwo + "pad" + kTwo, 2, true, {"4", "-7"}},
        {"TwoCopiesThatDiffer", kTwo + array("0000000002", "+00000000000000000004+00000000000000000007"), 2, false, {}},
    }),
    testsupport::CaseName());

// The values source compiled as the build would compile it.
struct CompileCase {
    const char* name;
    std::vector<std::string> flags;
};
PRINT_CASE_NAME(CompileCase)

class CompiledValues : public testing::TestWithParam<CompileCase> {};

TEST_P(CompiledValues, ComeBackFromTheObjectUnderAnyFlags) {
    const std::string compiler = C_COMPILER;
    if (compiler.empty()) {
        GTEST_SKIP() << "no C compiler was found when the project was configured";
    }
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "colour.h",
                           "enum colour { RED, GREEN = 4, DARK = -7, TOP = 2147483647, BOTTOM = -2147483647 - 1 };\n");
    std::vector<constgen::Enumerator> enumerators = {
        {"RED", "RED", 1}, {"GREEN", "GREEN", 1}, {"DARK", "DARK", 1}, {"TOP", "TOP", 1}, {"BOTTOM", "BOTTOM", 1}};
    std::vector<const constgen::Enumerator*> pointers;
    pointers.reserve(enumerators.size());
    for (const auto& enumerator : enumerators) {
        pointers.push_back(&enumerator);
    }
    testsupport::writeFile(dir / "values.c",
                           constgen::valuesSource("colour.h", "colour.h", pointers, constgen::SourceLanguage::C));
    std::vector<std::string> arguments = GetParam().flags;
    arguments.insert(arguments.end(), {"-c", "-o", "values.o", "values.c"});
    testsupport::RunResult compile = testsupport::runProgram(compiler, arguments, dir.path());
    if (compile.exitStatus != 0 && compile.standardError.find("unrecognized") != std::string::npos) {
        GTEST_SKIP() << compiler << " lacks a flag of this case: " << compile.standardError;
    }
    ASSERT_EQ(compile.exitStatus, 0) << compile.standardError;
    std::ifstream object(dir / "values.o", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(object)), std::istreambuf_iterator<char>());
    std::optional<std::vector<Value>> values = constgen::readValues(bytes, enumerators.size());
    ASSERT_TRUE(values.has_value());
    std::vector<std::string> spelt;
    for (Value value : *values) {
        spelt.push_back(constgen::spelt(value));
    }
    EXPECT_EQ(spelt, (std::vector<std::string>{"0", "4", "-7", "2147483647", "(-2147483647 - 1)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledValues,
    testing::ValuesIn(std::vector<CompileCase>{
        {"Plain", {}},
        {"StrictestC90", {"-std=c90", "-pedantic-errors", "-Werror", "-Wall", "-Wextra", "-Wconversion"}},
        {"StrictC99", {"-std=c99", "-pedantic-errors", "-Werror", "-Wall", "-Wextra", "-Wconversion"}},
        // Whole-program optimisation would drop an array nothing uses.
        {"OptimisedWholeProgram", {"-O2", "-fwhole-program", "-fno-lto"}},
    }),
    testsupport::CaseName());

}  // namespace
