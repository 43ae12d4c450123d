// Values through an object file: how they are spelt, how they are read back,
// and (with the compilers at hand) that the source the build compiles leaves
// exactly the compiler's values, whatever the flags, the language standard
// and the target's byte order and width.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "c_spelling.h"
#include "memory_streams.h"
#include "named_cases.h"
#include "process.h"
#include "values_object.h"
#include "values_source.h"

namespace {

using constgen_probe::Value;

struct SpeltCase {
    const char* name;
    Value value;
    std::string expected;
};
PRINT_CASE_NAME(SpeltCase)

class Spelt : public testing::TestWithParam<SpeltCase> {};

TEST_P(Spelt, ReadsBackAsTheSameValue) { EXPECT_EQ(constgen_probe::spelt(GetParam().value), GetParam().expected); }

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

// An array as a compiler lays it out: elements of `width` bytes (16: a
// 128-bit integer; 8: a value's low half and its sign), in a byte order.
class ArrayBytes {
public:
    ArrayBytes(std::size_t width, bool bigEndian) : width_(width), bigEndian_(bigEndian) {}

    // One element; `high` is the upper half of a 128-bit one.
    ArrayBytes& element(std::uint64_t low, std::uint64_t high = 0) {
        std::string lowBytes = bytes(low);
        std::string highBytes = bytes(high);
        if (width_ == 8) {
            text_ += lowBytes;
        } else {
            text_ += bigEndian_ ? highBytes + lowBytes : lowBytes + highBytes;
        }
        return *this;
    }
    ArrayBytes& value(std::int64_t v) {
        auto low = static_cast<std::uint64_t>(v);
        if (width_ == 16) {
            return element(low, v < 0 ? ~std::uint64_t{0} : 0);
        }
        return element(low).element(v < 0 ? 1 : 0);
    }
    ArrayBytes& head(std::uint64_t identity, std::uint64_t values, std::uint64_t enumerations) {
        return element(0xD05DEF1E5A17C0DEULL)
            .element(0x5EC0DE0FCA11ED01ULL)
            .element(width_)
            .element(identity)
            .element(values)
            .element(enumerations);
    }
    ArrayBytes& end() { return element(0xE4DDEF1E5A17C0DEULL); }
    const std::string& text() const { return text_; }

private:
    std::string bytes(std::uint64_t v) const {
        std::string out(8, '\0');
        for (std::size_t i = 0; i < 8; ++i) {
            out[bigEndian_ ? 7 - i : i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return out;
    }

    std::size_t width_;
    bool bigEndian_;
    std::string text_;
};

constexpr std::uint64_t kIdentity = 42;

// Two values, 4 and -7, of one enumeration of int.
std::string twoValues(std::size_t width, bool bigEndian, std::uint64_t identity = kIdentity) {
    return ArrayBytes(width, bigEndian).head(identity, 2, 1).value(4).value(-7).element(4).end().text();
}

struct ReadCase {
    const char* name;
    std::string object;
    std::size_t values;
    std::vector<std::string> expected;  // spelt; empty with a problem
    std::string problem;                // a word of it
};
PRINT_CASE_NAME(ReadCase)

class ReadValues : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadValues, FindsExactlyTheValuesCompiled) {
    const ReadCase& row = GetParam();
    // In memory, and from a source whose blocks cut the markers and the array.
    for (std::size_t block : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        constgen_probe::CompiledValues found;
        if (block == 0) {
            found = constgen_probe::readValues(row.object, kIdentity, row.values, 1);
        } else {
            testsupport::ChunkedSource source = testsupport::ChunkedSource::cut(row.object, block);
            found = constgen_probe::readValues(source, kIdentity, row.values, 1);
        }
        if (!row.problem.empty()) {
            EXPECT_NE(found.problem.find(row.problem), std::string::npos) << found.problem << ", blocks of " << block;
            continue;
        }
        ASSERT_EQ(found.problem, "") << "blocks of " << block;
        std::vector<std::string> spelt;
        for (Value value : found.values) {
            spelt.push_back(constgen_probe::spelt(value));
        }
        EXPECT_EQ(spelt, row.expected) << "blocks of " << block;
    }
}

const std::string kElf = std::string(
    "\x7f"
    "ELF\0\0",
    6);

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValues,
    testing::ValuesIn(std::vector<ReadCase>{
        {"LittleEndian128Bits", kElf + twoValues(16, false) + std::string("\0rest", 5), 2, {"4", "-7"}, ""},
        // s390x: the high half of each element comes first, before the marker.
        {"BigEndian128Bits", kElf + twoValues(16, true), 2, {"4", "-7"}, ""},
        // i686 has no 128-bit type: the low half and the sign.
        {"LittleEndianPairs", kElf + twoValues(8, false), 2, {"4", "-7"}, ""},
        {"BigEndianPairs", twoValues(8, true), 2, {"4", "-7"}, ""},
        {"NoMarker", kElf, 2, {}, "no values"},
        // The compile and the list disagree: never a line left out.
        {"OtherCount", twoValues(16, false), 3, {}, "not those of this list"},
        {"CutShort", twoValues(16, false).substr(0, twoValues(16, false).size() - 2), 2, {}, "not those"},
        // Another header's or configuration's object in this one's place.
        {"AnotherIdentity", twoValues(16, false, 7), 2, {}, "another header or configuration"},
        {"TwoCopiesThatAgree", twoValues(16, false) + "pad" + twoValues(16, false), 2, {"4", "-7"}, ""},
        {"TwoCopiesThatDiffer",
         twoValues(16, false) + ArrayBytes(16, false).head(kIdentity, 2, 1).value(4).value(7).element(4).end().text(),
         2,
         {},
         "disagree"},
        {"ExtremesOf64Bits",
         ArrayBytes(16, false)
             .head(kIdentity, 2, 1)
             .element(~std::uint64_t{0})
             .value(INT64_MIN)
             .element(8)
             .end()
             .text(),
         2,
         {"18446744073709551615ULL", "(-9223372036854775807LL - 1)"},
         ""},
    }),
    testsupport::CaseName());

TEST(ReadValues, TellsValuesBeyond64BitsAndWideTypesApart) {
    // 2^64, -2^63 - 1 and an enumeration whose type has 16 bytes: none fits
    // a #define of 64 bits, and none may come back cut.
    std::string object = ArrayBytes(16, false)
                             .head(kIdentity, 3, 2)
                             .element(0, 1)
                             .element(std::uint64_t{INT64_MAX}, ~std::uint64_t{0})
                             .value(1)
                             .element(4)
                             .element(16)
                             .end()
                             .text();
    constgen_probe::CompiledValues found = constgen_probe::readValues(object, kIdentity, 3, 2);
    ASSERT_EQ(found.problem, "");
    EXPECT_EQ(found.outOfRange, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(found.tooWide, std::vector<std::size_t>{1});
}

TEST(UniversalName, SpellsLettersOutsideAsciiForEveryCompiler) {
    EXPECT_EQ(constgen_probe::universalName("caf\xc3\xa9"), "caf\\U000000E9");
    EXPECT_EQ(constgen_probe::universalName("x\xf0\x9f\x98\x80"), "x\\U0001F600");
    EXPECT_EQ(constgen_probe::universalName("PLAIN_1"), "PLAIN_1");
    // Not UTF-8: an overlong form, a lone continuation byte, a cut sequence.
    EXPECT_EQ(constgen_probe::universalName("\xc0\xa9"), "");
    EXPECT_EQ(constgen_probe::universalName("a\xa9"), "");
    EXPECT_EQ(constgen_probe::universalName("a\xc3"), "");
}

struct QuotedCase {
    const char* name;
    std::string text;
    std::string expected;
};
PRINT_CASE_NAME(QuotedCase)

class QuotedForC : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedForC, MeansTheSameBytes) { EXPECT_EQ(constgen_probe::quotedForC(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, QuotedForC,
                         testing::ValuesIn(std::vector<QuotedCase>{
                             {"PlainTextAsItIs", "/src/colour.h", "\"/src/colour.h\""},
                             {"QuotesAndBackslashes", "say \"\\\"", "\"say \\\"\\\\\\\"\""},
                             // "??/" would be a backslash to a compiler that reads trigraphs.
                             {"QuestionMarksCantFormTrigraphs", "?\?/", "\"\\?\\?/\""},
                             // Three digits always: the "7" behind the tab stays a character.
                             {"ControlBytesInThreeOctalDigits", "\t7\x1b", "\"\\0117\\033\""},
                             {"BytesOutsideAscii", "caf\xc3\xa9\x7f", "\"caf\\303\\251\\177\""},
                         }),
                         testsupport::CaseName());

// A header name is no string literal: its bytes stand as they are, in the
// one form whose end they can't hold.
TEST(IncludeDirective, NamesTheHeaderAsItStands) {
    EXPECT_EQ(constgen_probe::includeDirective("/src/a b [x].h"), "#include \"/src/a b [x].h\"\n");
    EXPECT_EQ(constgen_probe::includeDirective("C:\\src\\a.h"), "#include \"C:\\src\\a.h\"\n");
    EXPECT_EQ(constgen_probe::includeDirective("/src/a>b.h"), "#include \"/src/a>b.h\"\n");
    EXPECT_EQ(constgen_probe::includeDirective("/src/\"q\".h"), "#include </src/\"q\".h>\n");
    for (const char* name : {"/src/\"q>.h", "/src/a\nb.h", "/src/a\rb.h"}) {
        EXPECT_EQ(constgen_probe::includeDirective(name), std::nullopt) << name;
    }
}

// The values source compiled as the build would compile it, by the
// compilers at hand: the build's own, and in CI the cross compilers of a
// 32-bit and a big-endian target.
struct CompileCase {
    const char* name;
    const char* compiler;  // empty: the tests' C or C++ compiler
    constgen_probe::SourceLanguage language;
    std::vector<std::string> flags;
};
PRINT_CASE_NAME(CompileCase)

class CompiledSource : public testing::TestWithParam<CompileCase> {};

// The chain's two compiles: the header preprocessed with the trailer that
// tells the target's facts, then the values' source compiled as
// preprocessed text.
testsupport::RunResult compileValues(const std::string& compiler, const std::vector<std::string>& flags,
                                     const testsupport::TempDir& dir, const std::string& header,
                                     const std::vector<constgen_probe::Enumeration>& enumerations,
                                     std::uint64_t identity, constgen_probe::SourceLanguage language) {
    const bool cxx = language == constgen_probe::SourceLanguage::Cxx;
    testsupport::writeFile(dir / "pre.c",
                           "#include \"" + header + "\"\n" + std::string(constgen_probe::kPreparedTrailer));
    std::vector<std::string> arguments = flags;
    arguments.insert(arguments.end(), {"-w", "-x", cxx ? "c++" : "c", "-E", "-o", "pre.i", "pre.c"});
    testsupport::RunResult preprocess = testsupport::runProgram(compiler, arguments, dir.path());
    if (preprocess.exitStatus != 0) {
        return preprocess;
    }
    std::string text = testsupport::readFile(dir / "pre.i");
    testsupport::writeFile(dir / "values.c",
                           text + constgen_probe::valuesDefinitions(header, enumerations, identity, language,
                                                                    constgen_probe::factsOf(text)));
    arguments = flags;
    arguments.insert(arguments.end(),
                     {"-w", "-x", cxx ? "c++-cpp-output" : "cpp-output", "-c", "-o", "values.o", "values.c"});
    return testsupport::runProgram(compiler, arguments, dir.path());
}

const char* const kHeader =
    "enum colour { RED, GREEN = 4, DARK = -7, TOP = 2147483647, BOTTOM = -2147483647 - 1 };\n"
    "enum wide { HUGE_ONE = 0xFFFFFFFFFFFFFFFFULL, LOW = 0 };\n";

TEST_P(CompiledSource, GivesBackTheCompilersValues) {
    const CompileCase& row = GetParam();
    const bool cxx = row.language == constgen_probe::SourceLanguage::Cxx;
    std::string compiler = *row.compiler != '\0' ? row.compiler : cxx ? CXX_COMPILER : C_COMPILER;
    if (compiler.empty()) {
        GTEST_SKIP() << "no compiler was found when the project was configured";
    }
    REQUIRE_ON_PATH(compiler);
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "colour.h", kHeader);
    std::vector<constgen_probe::Enumeration> enumerations = {
        {1, "", {{"RED", 1}, {"GREEN", 1}, {"DARK", 1}, {"TOP", 1}, {"BOTTOM", 1}}},
        {2, "", {{"HUGE_ONE", 2}, {"LOW", 2}}},
    };
    const std::uint64_t identity = constgen_probe::identityOf("colour-values.h|Release");
    testsupport::RunResult compile =
        compileValues(compiler, row.flags, dir, "colour.h", enumerations, identity, row.language);
    ASSERT_EQ(compile.exitStatus, 0) << compile.standardError;
    std::ifstream object(dir / "values.o", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(object)), std::istreambuf_iterator<char>());
    constgen_probe::CompiledValues found = constgen_probe::readValues(bytes, identity, 7, 2);
    ASSERT_EQ(found.problem, "");
    std::vector<std::string> spelt;
    for (Value value : found.values) {
        spelt.push_back(constgen_probe::spelt(value));
    }
    // HUGE_ONE's enumeration needs no sign: unsigned long long in C and C++.
    EXPECT_EQ(spelt, (std::vector<std::string>{"0", "4", "-7", "2147483647", "(-2147483647 - 1)",
                                               "18446744073709551615ULL", "0"}));
    EXPECT_TRUE(found.outOfRange.empty() && found.tooWide.empty());
    // Another OUTPUT's or configuration's reader finds nothing of its own.
    EXPECT_NE(constgen_probe::readValues(bytes, constgen_probe::identityOf("colour-values.h|Debug"), 7, 2).problem, "");
}

using constgen_probe::SourceLanguage;

INSTANTIATE_TEST_SUITE_P(
    Cases, CompiledSource,
    testing::ValuesIn(std::vector<CompileCase>{
        {"Plain", "", SourceLanguage::C, {}},
        // -w leaves the errors of these flags out of the compiles of ours.
        {"StrictestC90", "", SourceLanguage::C, {"-std=c90", "-pedantic-errors", "-Werror", "-Wall", "-Wextra"}},
        {"C11", "", SourceLanguage::C, {"-std=c11", "-pedantic-errors", "-Werror"}},
        // Whole-program optimisation would drop an array nothing uses.
        {"OptimisedWholeProgram", "", SourceLanguage::C, {"-O2", "-fwhole-program", "-fno-lto"}},
        // An execution character set changes no integer.
        {"OtherExecutionCharacterSet", "", SourceLanguage::C, {"-fexec-charset=IBM1047"}},
        {"Cxx98", "", SourceLanguage::Cxx, {"-std=c++98", "-pedantic-errors", "-Werror"}},
        {"Cxx11", "", SourceLanguage::Cxx, {"-std=c++11", "-Wuseless-cast", "-Werror"}},
        {"Cxx20", "", SourceLanguage::Cxx, {"-std=c++20"}},
        {"Clang", "clang", SourceLanguage::C, {"-Weverything", "-Werror"}},
        {"ClangCxx98", "clang++", SourceLanguage::Cxx, {"-std=c++98"}},
        {"I686", "i686-linux-gnu-gcc", SourceLanguage::C, {}},
        {"I686Cxx", "i686-linux-gnu-g++", SourceLanguage::Cxx, {}},
        {"S390xBigEndian", "s390x-linux-gnu-gcc", SourceLanguage::C, {}},
        {"S390xCxx", "s390x-linux-gnu-g++", SourceLanguage::Cxx, {"-std=c++11"}},
    }),
    testsupport::CaseName());

// In C++ a name is looked up in its enumeration: a constant of the same
// scope that is no enumerator of it fails the compile at its header line.
TEST(CompiledSource, ANameThatIsNoEnumeratorFailsAtItsLine) {
    const std::string compiler = CXX_COMPILER;
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "n.h", "namespace n {\nconst int K = 5;\nenum { A = 1, D };\n}\n");
    std::vector<constgen_probe::Enumeration> enumerations = {{3, "n::", {{"A", 3}, {"K", 2}, {"D", 3}}}};
    for (const char* standard : {"-std=c++98", "-std=c++11"}) {
        testsupport::RunResult compile =
            compileValues(compiler, {standard}, dir, "n.h", enumerations, 1, SourceLanguage::Cxx);
        EXPECT_NE(compile.exitStatus, 0) << standard;
        EXPECT_NE(compile.standardError.find("n.h:2:"), std::string::npos) << standard << compile.standardError;
    }
}

// An enumeration of a 128-bit type is too wide, whatever its values are;
// the one after it is not.
TEST(CompiledSource, AnEnumerationOf128BitsIsTooWide) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir / "w.h",
                           "#ifndef __SIZEOF_INT128__\n#error no 128-bit type\n#endif\nenum wide : __int128 { W = 1 "
                           "};\nenum narrow { N = 1 };\n");
    const std::vector<constgen_probe::Enumeration> enumerations = {{4, "", {{"W", 4}}}, {5, "", {{"N", 5}}}};
    testsupport::RunResult compile =
        compileValues(CXX_COMPILER, {"-std=c++11"}, dir, "w.h", enumerations, 1, SourceLanguage::Cxx);
    if (compile.standardError.find("no 128-bit type") != std::string::npos) {
        GTEST_SKIP() << "no 128-bit type here";
    }
    ASSERT_EQ(compile.exitStatus, 0) << compile.standardError;
    std::ifstream object(dir / "values.o", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(object)), std::istreambuf_iterator<char>());
    const constgen_probe::CompiledValues found = constgen_probe::readValues(bytes, 1, 2, 2);
    ASSERT_EQ(found.problem, "");
    EXPECT_EQ(found.tooWide, std::vector<std::size_t>{0});
    EXPECT_TRUE(found.outOfRange.empty());
}

// GCC checks the names of a large enumeration by their scope alone (its
// lookup in the type would cost time that grows with the enumeration), but
// not a name the scanner was unsure of: a constant of the scope taken for an
// enumerator fails there too.
TEST(CompiledSource, AnUncertainNameIsCheckedInALargeEnumeration) {
    const std::string compiler = CXX_COMPILER;
    testsupport::TempDir dir;
    std::string header = "namespace n {\nconst int K = 5;\nenum {\n";
    constgen_probe::Enumeration large{3, "n::", {}};
    for (int i = 0; i < 1100; ++i) {
        header += "E" + std::to_string(i) + ",\n";
        large.enumerators.push_back({"E" + std::to_string(i), static_cast<std::uint64_t>(4 + i)});
    }
    header += "};\n}\n";
    testsupport::writeFile(dir / "n.h", header);
    large.enumerators.push_back({"K", 2, true});
    testsupport::RunResult compile =
        compileValues(compiler, {"-std=c++11"}, dir, "n.h", {large}, 1, SourceLanguage::Cxx);
    EXPECT_NE(compile.exitStatus, 0);
    EXPECT_NE(compile.standardError.find("n.h:2:"), std::string::npos) << compile.standardError;
}

// Constants compiled as the chain compiles them: the preprocessing source's
// array, then the preprocessed text. Clang's _BitInt of 64 bits or fewer is
// an integer like any other, a wider one is a wide type, and a vector, which
// Clang classes with it, is still refused.
// A compiler and its flags, as the chain's compiles take them.
struct CompilerCase {
    const char* name;
    const char* compiler;
    std::vector<std::string> flags;
};
PRINT_CASE_NAME(CompilerCase)

class CompiledConstants : public testing::TestWithParam<CompilerCase> {};

TEST_P(CompiledConstants, ClangsBitIntIsAnIntegerConstant) {
    const CompilerCase& row = GetParam();
    REQUIRE_ON_PATH(row.compiler);
    testsupport::TempDir dir;
    auto compiled = [&](const std::vector<constgen_probe::NamedConstant>& constants) {
        testsupport::writeFile(dir / "t.h", "typedef int pair_t __attribute__((vector_size(8)));\n");
        testsupport::writeFile(dir / "pre.c", "#include \"t.h\"\n" + std::string(constgen_probe::kPreparedTrailer) +
                                                  constgen_probe::constantsDefinitions("t.constants", constants, 9));
        std::vector<std::string> arguments = row.flags;
        arguments.insert(arguments.end(), {"-w", "-E", "-o", "pre.i", "pre.c"});
        testsupport::RunResult run = testsupport::runProgram(row.compiler, arguments, dir.path());
        if (run.exitStatus == 0) {
            testsupport::writeFile(dir / "values.i", testsupport::readFile(dir / "pre.i"));
            arguments = row.flags;
            const bool cxx = std::string(row.compiler).find("++") != std::string::npos;
            arguments.insert(arguments.end(),
                             {"-w", "-x", cxx ? "c++-cpp-output" : "cpp-output", "-c", "-o", "values.o", "values.i"});
            run = testsupport::runProgram(row.compiler, arguments, dir.path());
        }
        return run;
    };
    testsupport::RunResult run = compiled({{"MINUS", "(_BitInt(64))-1", 1},
                                           {"FIVE", "(unsigned _BitInt(40))5", 2},
                                           {"SMALL", "(unsigned _BitInt(1))1", 3},
                                           {"WIDE", "(_BitInt(100))1", 4}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    constgen_probe::CompiledValues found = constgen_probe::readValues(testsupport::readFile(dir / "values.o"), 9, 4, 4);
    ASSERT_EQ(found.problem, "");
    std::vector<std::string> shown;
    for (Value value : found.values) {
        shown.push_back(constgen_probe::shown(value));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"-1", "5", "1", "1"}));
    EXPECT_EQ(found.tooWide, (std::vector<std::size_t>{3}));

    // The vector is refused: by the reader, or before C++11 by the compile,
    // at its line alone.
    run = compiled({{"PAIR", "((pair_t){1, 2})", 1}, {"FINE", "2", 2}});
    if (run.exitStatus != 0) {
        EXPECT_EQ(row.flags, (std::vector<std::string>{"-std=c++98"})) << run.standardError;
        EXPECT_NE(run.standardError.find("t.constants:1:"), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardError.find("t.constants:2:"), std::string::npos) << run.standardError;
        return;
    }
    found = constgen_probe::readValues(testsupport::readFile(dir / "values.o"), 9, 2, 2);
    ASSERT_EQ(found.problem, "");
    ASSERT_EQ(found.refused.size(), 1u);
    EXPECT_EQ(found.refused[0].index, 0u);
    EXPECT_EQ(found.refused[0].why, constgen_probe::Refusal::NotAnIntegerConstant);
    EXPECT_EQ(constgen_probe::shown(found.values[1]), "2");
}

// Each expression that gives no value is refused by itself, and once: the
// compile passes and the reader says which (no integer constant, two
// expressions, offsetof undeclared), or, for what the compile alone can
// tell, the compile fails with one error at its line. The good ones keep
// their values: commas in parentheses and template arguments are one
// expression.
class RefusedConstants : public testing::TestWithParam<CompilerCase> {};

TEST_P(RefusedConstants, EachOnceByItself) {
    const CompilerCase& row = GetParam();
    REQUIRE_ON_PATH(row.compiler);
    testsupport::TempDir dir;
    const bool cxx = std::string(row.compiler).find("++") != std::string::npos;
    // No <stddef.h>: offsetof is undeclared.
    testsupport::writeFile(dir / "t.h",
                           "#define PICK(a, b) ((a) * 10 + (b))\n#define TWO 1, 2\nextern int x;\n"
                           "#ifdef __cplusplus\ntemplate <int N, int M> struct pick { enum { value = N * M }; };\n"
                           "#endif\n");
    auto compiled = [&](const std::vector<constgen_probe::NamedConstant>& constants) {
        testsupport::writeFile(dir / "pre.c", "#include \"t.h\"\n" + std::string(constgen_probe::kPreparedTrailer) +
                                                  constgen_probe::constantsDefinitions("t.constants", constants, 9));
        std::vector<std::string> arguments = row.flags;
        arguments.insert(arguments.end(), {"-w", "-x", cxx ? "c++" : "c", "-E", "-o", "pre.i", "pre.c"});
        testsupport::RunResult run = testsupport::runProgram(row.compiler, arguments, dir.path());
        if (run.exitStatus == 0) {
            arguments = row.flags;
            arguments.insert(arguments.end(),
                             {"-w", "-x", cxx ? "c++-cpp-output" : "cpp-output", "-c", "-o", "values.o", "pre.i"});
            run = testsupport::runProgram(row.compiler, arguments, dir.path());
        }
        return run;
    };
    std::vector<constgen_probe::NamedConstant> constants = {
        {"PICKED", "PICK(1, 2)", 1},         {"HALF", "1.5", 2},      {"PAIR", "TWO", 3},
        {"OFF", "offsetof(struct s, a)", 4}, {"TEXT", "\"a//b\"", 5}, {"MINUS", "(char)-1", 6},
    };
    constants[3].namesOffsetof = true;
    // A variable's value is a run time's: C++ and Clang's C say so, GCC's C
    // fails the compile (below).
    const bool tellsVariables = cxx || std::string(row.compiler).find("clang") != std::string::npos;
    if (tellsVariables) {
        constants.push_back({"VARIABLE", "x + 1", 7});
    }
    if (cxx) {
        constants.push_back({"TEMPLATE", "pick<3, 4>::value", 8});
    }
    testsupport::RunResult run = compiled(constants);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    constgen_probe::CompiledValues found =
        constgen_probe::readValues(testsupport::readFile(dir / "values.o"), 9, constants.size(), constants.size());
    ASSERT_EQ(found.problem, "");
    std::vector<std::string> refused;
    for (const constgen_probe::Refused& one : found.refused) {
        static const char* const kWhy[] = {"no integer constant", "two expressions", "no offsetof"};
        refused.push_back(constants[one.index].name + ": " + kWhy[static_cast<int>(one.why)]);
    }
    std::vector<std::string> expected = {"HALF: no integer constant", "PAIR: two expressions", "OFF: no offsetof",
                                         "TEXT: no integer constant"};
    if (tellsVariables) {
        expected.push_back("VARIABLE: no integer constant");
    }
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(constgen_probe::shown(found.values[0]), "12");
    EXPECT_EQ(constgen_probe::shown(found.values[5]), "-1");
    if (cxx) {
        EXPECT_EQ(constgen_probe::shown(found.values[7]), "12");
    }

    // What only the compile can tell fails it, each at its line, once.
    auto errorLines = [](const std::string& errors) {
        std::vector<std::string> lines;
        for (std::size_t at = errors.find("t.constants:"); at != std::string::npos;
             at = errors.find("t.constants:", at + 1)) {
            const std::string message = errors.substr(at, errors.find('\n', at) - at);
            if (message.find(": error: ") != std::string::npos) {
                lines.push_back(message.substr(12, message.find(':', 12) - 12));
            }
        }
        return lines;
    };
    run = compiled({{"FINE", "1", 1}, {"UNDECLARED", "nowhere * 2", 2}, {"BROKEN", "1 +", 3}});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(errorLines(run.standardError), (std::vector<std::string>{"2", "3"})) << run.standardError;
    if (!tellsVariables) {
        run = compiled({{"FINE", "1", 1}, {"VARIABLE", "x + 1", 2}, {"PLUS", "x * 2", 3}});
        EXPECT_NE(run.exitStatus, 0);
        EXPECT_EQ(errorLines(run.standardError), (std::vector<std::string>{"2", "3"})) << run.standardError;
    }
}

INSTANTIATE_TEST_SUITE_P(Compilers, RefusedConstants,
                         testing::ValuesIn(std::vector<CompilerCase>{
                             {"GccC", "gcc", {}},
                             {"ClangC", "clang", {}},
                             {"GccCxx11", "g++", {"-std=c++11"}},
                             {"ClangCxx17", "clang++", {"-std=c++17"}},
                             // No 128-bit type: a value and its sign.
                             {"I686C", "i686-linux-gnu-gcc", {}},
                             {"I686Cxx", "i686-linux-gnu-g++", {"-std=c++11"}},
                         }),
                         testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(Cases, CompiledConstants,
                         testing::ValuesIn(std::vector<CompilerCase>{
                             {"ClangC", "clang", {}},
                             {"ClangC23", "clang", {"-std=c2x", "-pedantic-errors"}},
                             {"ClangCxx98", "clang++", {"-std=c++98"}},
                             {"ClangCxx17", "clang++", {"-std=c++17"}},
                         }),
                         testsupport::CaseName());

}  // namespace
