// The source the program's own build compiles to hold OUTPUT's values: it
// must compile clean under every standard and the strictest warnings when
// the values are the program's, and fail, one error a value, at the value's
// line and naming it, when one is not.
#include "program_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"

namespace {

using constgen_probe::Value;

struct Compiler {
    const char* name;
    const char* program;  // empty: the C or C++ compiler of this build
    bool cxx;
    std::vector<std::string> flags;
};

// The strictest settings a program may build with.
const std::vector<Compiler> kCompilers = {
    {"C90", "", false, {"-std=c90", "-pedantic-errors", "-Wall", "-Wextra", "-Werror"}},
    {"C11", "", false, {"-std=c11", "-pedantic-errors", "-Wall", "-Wextra", "-Werror"}},
    {"Cxx98", "", true, {"-std=c++98", "-pedantic-errors", "-Wall", "-Wextra", "-Werror"}},
    {"Cxx17", "", true, {"-std=c++17", "-pedantic-errors", "-Wall", "-Wextra", "-Werror", "-Wuseless-cast"}},
    {"ClangC90", "clang", false, {"-std=c90", "-Weverything", "-Werror"}},
    {"ClangC11", "clang", false, {"-std=c11", "-Weverything", "-Werror"}},
    {"ClangCxx98", "clang++", true, {"-std=c++98", "-Weverything", "-Werror"}},
    {"ClangCxx17", "clang++", true, {"-std=c++17", "-Weverything", "-Werror"}},
};

// Beyond 32 bits as long, which C90 and C++98 have (64 bits here).
const char* const kHeader =
    "#ifdef __cplusplus\nnamespace ns {\n#endif\n"
    "enum shade { NONE, DARK = -7, TOP = 2147483647, BOTTOM = -2147483647 - 1 };\n"
    "#ifdef __cplusplus\n}\n#endif\n"
    "#define BIG (4294967295UL * 16UL)\n"
    "#define LOW (-2147483647L * 16L)\n"
    "#define ALL_ONES (0U - 1U)\n";

struct Checked {
    std::string expression;
    Value value;
};

// The header's enumerators, then constants of wider values, as the steps
// list them: a list of enumerations whose expressions name each one.
constgen_probe::EnumerationList listOf(const std::vector<Checked>& checked, bool cxx) {
    constgen_probe::EnumerationList list;
    list.linesOf = "values.constants";
    std::uint64_t line = 1;
    for (const Checked& one : checked) {
        list.enumerations.push_back({line, "", {{"V" + std::to_string(line), line}}});
        list.expressions.push_back((cxx ? "ns::" : "") + one.expression);
        ++line;
    }
    return list;
}

const std::vector<Checked> kRight = {
    {"NONE", {false, 0}},
    {"DARK", {true, 7}},
    {"TOP", {false, 2147483647}},
    {"BOTTOM", {true, 2147483648U}},
};
const std::vector<Checked> kRightWide = {
    {"BIG", {false, 68719476720ULL}},
    {"LOW", {true, 34359738352ULL}},
    {"ALL_ONES", {false, 4294967295U}},
};

testsupport::RunResult compiled(const Compiler& compiler, testsupport::TempDir& dir, const std::vector<Checked>& enums,
                                const std::vector<Checked>& constants) {
    testsupport::writeFile(dir / "values.h", kHeader);
    constgen_probe::EnumerationList list = listOf(enums, compiler.cxx);
    for (const Checked& one : constants) {
        const std::uint64_t line = list.enumerations.size() + 1;
        list.enumerations.push_back({line, "", {{"C" + std::to_string(line), line}}});
        list.expressions.push_back(one.expression);
    }
    std::vector<Value> values;
    for (const auto* group : {&enums, &constants}) {
        for (const Checked& one : *group) {
            values.push_back(one.value);
        }
    }
    testsupport::writeFile(dir / "check.c",
                           constgen_probe::programCheckSource(dir / "values.h", "values.inc", list, values));
    std::string program = *compiler.program != '\0' ? compiler.program : compiler.cxx ? CXX_COMPILER : C_COMPILER;
    std::vector<std::string> arguments = compiler.flags;
    arguments.insert(arguments.end(), {"-x", compiler.cxx ? "c++" : "c", "-c", "-o", "check.o", "check.c"});
    return testsupport::runProgram(program, arguments, dir.path());
}

class ProgramCheck : public testing::TestWithParam<Compiler> {
protected:
    void SetUp() override {
        if (*GetParam().program != '\0') {
            REQUIRE_ON_PATH(GetParam().program);
        }
    }
};

TEST_P(ProgramCheck, CompilesCleanWhenEveryValueIsTheProgramsOwn) {
    testsupport::TempDir dir;
    testsupport::RunResult result = compiled(GetParam(), dir, kRight, kRightWide);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
}

// Each wrong value is one error at its own line, whose array names OUTPUT
// and the name; the right ones beside it are none.
TEST_P(ProgramCheck, FailsAtEachValueTheProgramDoesNotGet) {
    const struct {
        const char* fault;
        Checked checked;
    } kWrong[] = {
        {"off by one", {"TOP", {false, 2147483646}}},
        {"sign flipped", {"DARK", {false, 7}}},
        {"no value is zero but zero", {"NONE", {false, 1}}},
        // Halves: the low 32 bits right, the high ones not.
        {"high half", {"BIG", {false, 68719476720ULL + (1ULL << 32)}}},
        {"low half", {"LOW", {true, 34359738352ULL + 1}}},
        // A conversion would make these equal: the sign tells them apart.
        {"-1 for an unsigned all-ones", {"ALL_ONES", {true, 1}}},
        {"all ones for -1", {"(-1)", {false, 4294967295U}}},
        {"all 64 ones for -1", {"(-1L)", {false, 18446744073709551615ULL}}},
    };
    for (const auto& row : kWrong) {
        SCOPED_TRACE(row.fault);
        testsupport::TempDir dir;
        const bool enumerator = std::string(row.checked.expression).find_first_of("NTD") == 0;
        std::vector<Checked> enums = enumerator ? std::vector<Checked>{kRight[0], row.checked} : kRight;
        std::vector<Checked> constants = enumerator ? kRightWide : std::vector<Checked>{kRightWide[0], row.checked};
        testsupport::RunResult result = compiled(GetParam(), dir, enums, constants);
        EXPECT_NE(result.exitStatus, 0);
        const std::size_t line = enumerator ? 2 : kRight.size() + 2;
        const std::string at = "values.constants:" + std::to_string(line) + ":";
        EXPECT_NE(result.standardError.find(at), std::string::npos) << result.standardError;
        EXPECT_TRUE(result.standardError.find("_values_inc_says_") != std::string::npos ||
                    result.standardError.find("values.inc gives") != std::string::npos)
            << result.standardError;
        // One error: the right values beside it compile clean.
        std::size_t errors = 0;
        for (std::size_t found = result.standardError.find("error:"); found != std::string::npos;
             found = result.standardError.find("error:", found + 1)) {
            ++errors;
        }
        EXPECT_EQ(errors, 1U) << result.standardError;
    }
}

INSTANTIATE_TEST_SUITE_P(Compilers, ProgramCheck, testing::ValuesIn(kCompilers),
                         [](const testing::TestParamInfo<Compiler>& compiler) {
                             return std::string(compiler.param.name);
                         });

// A macro that takes an enumerator's name after it: OUTPUT gives the
// enumerator, and the check holds the enumerator, not the macro.
TEST(ProgramCheckSource, HoldsTheEnumeratorThoughAMacroTakesItsName) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "legacy.h", "enum legacy { OLD_A = 1 };\n#define OLD_A 10\n");
    constgen_probe::EnumerationList list;
    list.linesOf = dir / "legacy.h";
    list.enumerations.push_back({1, "", {{"OLD_A", 1}}});
    testsupport::writeFile(dir / "check.c",
                           constgen_probe::programCheckSource(dir / "legacy.h", "legacy.inc", list, {{false, 1}}));
    testsupport::RunResult result = testsupport::runProgram(
        C_COMPILER, {"-std=c11", "-pedantic-errors", "-Wall", "-Werror", "-c", "-o", "check.o", "check.c"}, dir.path());
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    // And after the check the macro is the program's again.
    testsupport::writeFile(dir / "after.c",
                           constgen_probe::programCheckSource(dir / "legacy.h", "legacy.inc", list, {{false, 1}}) +
                               "typedef char still_the_macro[OLD_A == 10 ? 1 : -1];\n");
    result = testsupport::runProgram(C_COMPILER, {"-std=c11", "-c", "-o", "after.o", "after.c"}, dir.path());
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
}

TEST(ProgramCheckSource, KeepsLinesAboveTheOldLimitForTheStandardsThatHaveThem) {
    constgen_probe::EnumerationList list;
    list.linesOf = "big.h";
    list.enumerations.push_back({40000, "", {{"FAR", 40000}}});
    const std::string source = constgen_probe::programCheckSource("big.h", "big.inc", list, {{false, 1}});
    const std::size_t directive = source.find("#line 40000");
    ASSERT_NE(directive, std::string::npos);
    EXPECT_NE(source.rfind("#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L", directive),
              std::string::npos)
        << source;
}

}  // namespace
