// OUTPUT's forms: the lines each form writes, and, with the assemblers at
// hand (in CI all of them), that each assembler reads its form as DOS text,
// included twice, as exactly the values written, on 64-bit, 32-bit and
// big-endian targets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "named_cases.h"
#include "output_forms.h"
#include "process.h"

namespace {

using constgen_probe::OutputForm;
using constgen_probe::Value;

// The magnitude of the lowest signed 64-bit value. A Value is a sign and an unsigned magnitude, so
// -2^63 is {true, kTwoTo63}, though +2^63 fits no signed 64-bit integer.
constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;

// Order matters here: the spelling test picks entries by index (2 is BYTE, 4 is LOWEST), so a new
// constant belongs at the end. The values reach both ends of what 64 bits can hold, from -2^63 to
// 2^64 - 1.
const std::vector<constgen_probe::Constant> kConstants = {
    {"OK", {false, 0}},
    {"DS", {false, 7}},   // a register's name
    {"BYTE", {true, 2}},  // a reserved word
    {"HIGHEST", {false, UINT64_MAX}},
    {"LOWEST", {true, kTwoTo63}},
};

TEST(OutputForms, EachFormSpellsEveryConstant) {
    // C has no negative literals: 9223372036854775808 would be read first and fits no long long,
    // so the lowest value is written as a subtraction, in parentheses to stay one operand in a
    // larger expression. The guard name "g" goes unused in this form, since C allows an identical
    // #define to be repeated.
    EXPECT_EQ(constgen_probe::outputText(OutputForm::C, "", "g", {kConstants[2], kConstants[4]}),
              "#define BYTE -2\n#define LOWEST (-9223372036854775807LL - 1)\n");
    // The guard matters in this form because .equiv refuses a symbol that is already defined,
    // which a second inclusion would run into. The prefix goes before the constants' names only,
    // not before the guard's.
    EXPECT_EQ(constgen_probe::outputText(OutputForm::Gas, "P_", "g", {kConstants[2], kConstants[3]}),
              ".ifndef g\n.equiv g, 1\n.equiv P_BYTE, -2\n.equiv P_HIGHEST, 18446744073709551615\n.endif\n");
    // The leading $ makes NASM read a name as an identifier even where it is a register or
    // reserved word; it is no part of the symbol itself.
    EXPECT_EQ(constgen_probe::outputText(OutputForm::Nasm, "P_", "g", {kConstants[1], kConstants[4]}),
              "%ifndef g\n%define g\n$P_DS equ 7\n$P_LOWEST equ -9223372036854775808\n%endif\n");
}

TEST(OutputForms, NamesAndPrefixesAnAssemblerTakes) {
    // The two bytes are one accented letter in UTF-8: the C form accepts it, both assembler forms
    // refuse it.
    EXPECT_TRUE(constgen_probe::formHolds(OutputForm::C, "caf\xc3\xa9"));
    EXPECT_FALSE(constgen_probe::formHolds(OutputForm::Gas, "caf\xc3\xa9"));
    EXPECT_FALSE(constgen_probe::formHolds(OutputForm::Nasm, "caf\xc3\xa9"));
    // An empty prefix is valid and leaves the names as they are. A digit may stand inside a prefix
    // but not first, because the prefix begins the finished name.
    EXPECT_TRUE(constgen_probe::isNamePrefix(""));
    EXPECT_TRUE(constgen_probe::isNamePrefix("_APP2_"));
    EXPECT_FALSE(constgen_probe::isNamePrefix("2APP"));
    EXPECT_FALSE(constgen_probe::isNamePrefix("A-"));
    EXPECT_EQ(constgen_probe::outputFormNamed("gas"), OutputForm::Gas);
    // Form names are matched with their case, and an unknown one gives nullopt instead of a
    // default form.
    EXPECT_EQ(constgen_probe::outputFormNamed("GAS"), std::nullopt);
}

struct NameCase {
    const char* name;
    OutputForm form;
    constgen_probe::SourceLanguage language;
    std::string prefix;
    std::string constant;
    std::string problem;  // "" where OUTPUT can hold the name
};
PRINT_CASE_NAME(NameCase)

class NameProblem : public testing::TestWithParam<NameCase> {};

// The whole message is compared, so a change to its wording must be made in the rows too.
TEST_P(NameProblem, RefusesOnlyWhatTheReaderOfOutputCantTake) {
    const NameCase& row = GetParam();
    EXPECT_EQ(constgen_probe::nameProblem(row.form, row.language, row.prefix, row.constant), row.problem);
}

using constgen_probe::SourceLanguage;

// The keyword check looks at prefix and constant joined: "i" and "f" are harmless apart but make
// "if". The keyword messages show the two parts only where there is a prefix. The NASM row for
// "$a" fails because that form puts its own $ in front, giving "$$a".
INSTANTIATE_TEST_SUITE_P(Cases, NameProblem,
                         testing::ValuesIn(std::vector<NameCase>{
                             {"PrefixMakesAKeyword", OutputForm::C, SourceLanguage::C, "i", "f",
                              "if (PREFIX i and f) is a keyword of C: OUTPUT can't define it"},
                             {"PrefixMakesInline", OutputForm::C, SourceLanguage::C, "i", "nline",
                              "inline (PREFIX i and nline) is a keyword of C: OUTPUT can't define it"},
                             {"AConstantNamedAsAType", OutputForm::C, SourceLanguage::C, "", "int",
                              "int is a keyword of C: OUTPUT can't define it"},
                             // An enumerator of C90 that C23 made a keyword.
                             {"AKeywordOfC23", OutputForm::C, SourceLanguage::C, "", "true",
                              "true is a keyword of C: OUTPUT can't define it"},
                             {"AKeywordOfC11", OutputForm::C, SourceLanguage::C, "_", "Static_assert",
                              "_Static_assert (PREFIX _ and Static_assert) is a keyword of C: OUTPUT can't define it"},
                             {"NoKeywordOfCButOfCxx", OutputForm::C, SourceLanguage::C, "", "class", ""},
                             {"AnAlternativeTokenOfCxx", OutputForm::C, SourceLanguage::Cxx, "", "and",
                              "and is a keyword of C++: OUTPUT can't define it"},
                             {"AKeywordOfCxx20", OutputForm::C, SourceLanguage::Cxx, "co_", "await",
                              "co_await (PREFIX co_ and await) is a keyword of C++: OUTPUT can't define it"},
                             {"NoKeywordOfCxxButOfC", OutputForm::C, SourceLanguage::Cxx, "", "_Bool", ""},
                             {"KeywordsHaveOneCase", OutputForm::C, SourceLanguage::C, "", "If", ""},
                             // A dollar is only warned of: GCC's programs take it.
                             {"ADollarInC", OutputForm::C, SourceLanguage::C, "", "$a", ""},
                             {"TheAssemblersTakeKeywords", OutputForm::Gas, SourceLanguage::C, "", "int", ""},
                             {"GasTakesADollarFirst", OutputForm::Gas, SourceLanguage::C, "", "$a", ""},
                             {"NasmTakesADollarInside", OutputForm::Nasm, SourceLanguage::C, "", "a$b", ""},
                             {"NasmReadsNoNameAfterTwoDollars", OutputForm::Nasm, SourceLanguage::C, "", "$a",
                              "$a: NASM reads no name in \"$$a\", which begins with $"},
                             {"AnAssemblerTakesNoLetterOutsideAscii", OutputForm::Gas, SourceLanguage::C, "P_",
                              "caf\xc3\xa9", "caf\xc3\xa9: an assembler's name holds no letter outside ASCII"},
                         }),
                         testsupport::CaseName());

// Expects text with bare line feeds: one that already follows a carriage return would get a
// second.
std::string dosText(const std::string& text) {
    std::string dos;
    for (char c : text) {
        dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return dos;
}

struct AssemblerCase {
    const char* name;
    OutputForm form;
    std::vector<std::string> command;  // the source and object follow
    // The byte order of the target the object is made for, not of the host running the test.
    bool bigEndian;
};
PRINT_CASE_NAME(AssemblerCase)

class Assembled : public testing::TestWithParam<AssemblerCase> {};

TEST_P(Assembled, ReadsBackEveryValueModulo2To64) {
    const AssemblerCase& row = GetParam();
    REQUIRE_ON_PATH(row.command[0]);
    testsupport::TempDir dir;
    const bool gas = row.form == OutputForm::Gas;
    testsupport::writeFile(dir / "values.inc",
                           dosText(constgen_probe::outputText(row.form, "", "guard_1", kConstants)));
    // The second inclusion must add nothing: without a working guard, the repeated definitions
    // would stop a Gas source from assembling.
    std::string source = gas ? ".include \"values.inc\"\n.include \"values.inc\"\n.data\n"
                             : "%include \"values.inc\"\n%include \"values.inc\"\nsection .data\n";
    for (const constgen_probe::Constant& constant : kConstants) {
        source += (gas ? ".quad " : "dq $") + constant.name + "\n";
    }
    testsupport::writeFile(dir / "source.s", dosText(source));
    std::vector<std::string> arguments(row.command.begin() + 1, row.command.end());
    // The names are relative because the assembler runs in the temporary directory, where the
    // include of values.inc is found as well.
    arguments.insert(arguments.end(), {"-o", "source.o", "source.s"});
    testsupport::RunResult assemble = testsupport::runProgram(row.command[0], arguments, dir.path());
    ASSERT_EQ(assemble.exitStatus, 0) << assemble.standardError;
    // A cross assembler's objects are read by its own objcopy: the host's
    // may know no other machine's format.
    const std::string& assembler = row.command[0];
    // Only a trailing "-as" marks a cross assembler: in "s390x-linux-gnu-as" it is found at 15,
    // and 15 + 3 is the length, so the tool is "s390x-linux-gnu-objcopy". Plain "as", "clang" and
    // "nasm" use the host's objcopy.
    const std::size_t suffix = assembler.rfind("-as");
    const std::string objcopy = suffix != std::string::npos && suffix + 3 == assembler.size()
                                    ? assembler.substr(0, suffix) + "-objcopy"
                                    : "objcopy";
    testsupport::RunResult copied =
        testsupport::runProgram(objcopy, {"-O", "binary", "-j", ".data", "source.o", "data.bin"}, dir.path());
    ASSERT_EQ(copied.exitStatus, 0) << copied.standardError;
    std::string data = testsupport::readFile(dir / "data.bin");
    // Fatal on a mismatch, because the loop below indexes 8 bytes for every constant; five
    // constants make 40 bytes.
    ASSERT_EQ(data.size(), 8 * kConstants.size());
    for (std::size_t i = 0; i < kConstants.size(); ++i) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            // Bytes are taken from the most significant down. For DS = 7 on a little-endian
            // target, the 7 is at offset 0 and is read last, at b = 7. The cast keeps a byte such
            // as 0xFE from being sign-extended over the bits already gathered.
            auto byte = static_cast<unsigned char>(data[8 * i + (row.bigEndian ? b : 7 - b)]);
            word = word << 8 | byte;
        }
        const Value value = kConstants[i].value;
        // Two's complement in unsigned arithmetic, which wraps without overflow: -2 becomes
        // 0xFFFFFFFFFFFFFFFE, and the magnitude 2^63 maps to itself.
        EXPECT_EQ(word, value.negative ? ~value.magnitude + 1 : value.magnitude) << kConstants[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Assemblers, Assembled,
                         testing::ValuesIn(std::vector<AssemblerCase>{
                             {"GnuAs", OutputForm::Gas, {"as"}, false},
                             {"GnuAsI686", OutputForm::Gas, {"i686-linux-gnu-as"}, false},
                             {"GnuAsS390x", OutputForm::Gas, {"s390x-linux-gnu-as"}, true},
                             {"Clang", OutputForm::Gas, {"clang", "-c", "-x", "assembler"}, false},
                             {"Nasm", OutputForm::Nasm, {"nasm", "-f", "elf64"}, false},
                             {"Nasm32", OutputForm::Nasm, {"nasm", "-f", "elf32"}, false},
                             {"Yasm", OutputForm::Nasm, {"yasm", "-f", "elf64"}, false},
                         }),
                         testsupport::CaseName());

// .equiv, unlike .set, does not replace a symbol the source defines too.
TEST(Assembled, AClashWithASymbolOfTheSourceIsAnError) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "values.inc", constgen_probe::outputText(OutputForm::Gas, "", "guard_1", kConstants));
    // DS is defined ahead of the include, so the .equiv for it meets an existing symbol.
    testsupport::writeFile(dir / "source.s", "DS = 3\n.include \"values.inc\"\n");
    testsupport::RunResult assemble = testsupport::runProgram("as", {"-o", "source.o", "source.s"}, dir.path());
    EXPECT_NE(assemble.exitStatus, 0);
    // The message has to name the symbol, so that a failure for some unrelated reason doesn't pass
    // for the clash.
    EXPECT_NE(assemble.standardError.find("DS"), std::string::npos) << assemble.standardError;
}

}  // namespace
