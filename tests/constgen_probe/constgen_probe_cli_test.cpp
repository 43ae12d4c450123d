// constgen-probe run as the build runs it: its steps' files, the chain with
// the tests' own C compiler in between, a header saved while the chain reads
// it, and a wrong command line refused with the usage line and nothing
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "interrupted_calls.h"
#include "named_cases.h"
#include "process.h"

namespace {

using testsupport::readFile;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

// Runs constgen-probe as a child process in a temporary folder of each test's own, and judges it
// by exit status, output streams and the files it leaves. Chain takes one header through prepare,
// preprocess, values, compileValues and define. These steps share nothing but the w.* files in
// that folder, so each needs the earlier ones to have run. Tests run the whole chain with all(),
// or call single steps to change a file in between. Where the C compiler takes part, the test is
// skipped if none was configured.
const std::string& probeProgram() {
    static const std::string program = testsupport::programUnderTest("CONSTGEN_PROBE_PROGRAM", CONSTGEN_PROBE_PROGRAM);
    return program;
}

// The program runs in the test's folder, so a relative operand such as "none.i" is looked up there
// and comes back in messages just as it was given.
RunResult probe(const TempDir& dir, const std::vector<std::string>& arguments) {
    return testsupport::runProgramUnderTest(probeProgram(), arguments, dir.path());
}

// Lists everything below the folder, subfolders included, as relative paths. A directory is
// iterated in no fixed order, so the names are sorted before a test compares them.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};
PRINT_CASE_NAME(UsageCase)

class ConstgenProbeUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(ConstgenProbeUsage, RefusedWithTheUsageLineAndNothingWritten) {
    TempDir dir;
    // The input exists, so a refusal can't come from a missing file; it must come from the
    // arguments.
    writeFile(dir / "in.h", "enum { A };\n");
    RunResult run = probe(dir, GetParam().arguments);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, "");
    // With 0 as the start position, rfind can match only at the very beginning, so this tests a
    // prefix and leaves the rest of the usage text open.
    EXPECT_EQ(run.standardError.rfind("constgen-probe: usage: constgen-probe prepare --input FILE --stamp FILE", 0), 0u)
        << run.standardError;
    EXPECT_EQ(run.standardError.substr(run.standardError.size() - 2), "\r\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"in.h"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstgenProbeUsage,
    testing::ValuesIn(std::vector<UsageCase>{
        {"NoArguments", {}},
        {"UnknownStep", {"probe", "--input", "in.h"}},
        {"MissingOperand", {"prepare", "--input", "in.h", "--stamp", "s"}},
        {"OperandWithoutValue", {"prepare", "--input", "in.h", "--stamp", "s", "--source"}},
        {"OperandOfAnotherStep", {"prepare", "--input", "in.h", "--stamp", "s", "--source", "p", "--list", "l"}},
        // The compiler reads the header itself: there is no copy to write.
        {"ACopyNoMore", {"prepare", "--input", "in.h", "--stamp", "s", "--copy", "c", "--source", "p"}},
        {"OperandTwice", {"prepare", "--input", "in.h", "--input", "in.h", "--stamp", "s", "--source", "p"}},
    }),
    testsupport::CaseName());

std::vector<std::string> prepareCall(const TempDir& dir, const std::string& input) {
    return {"prepare",  "--input",       input,        "--stamp",         dir / "w.stamp",
            "--source", dir / "w.pre.c", "--snapshot", dir / "w.import.o"};
}

// The compiler reads the header itself, by its full name, whatever its
// bytes; constgen reads the snapshot, the bytes as they are.
TEST(ConstgenProbePrepare, HasTheCompilerReadTheHeaderItself) {
    TempDir dir;
    const std::string header = "enum {\r\n    A\r    B\r\n};\r\n\x1a junk";
    for (const std::string name : {"in.h", "in \"q\".h"}) {
        const std::string input = dir / name;
        writeFile(input, header);
        RunResult run = probe(dir, prepareCall(dir, input));
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(readFile(dir / "w.import.o"), header);
        std::string source = readFile(dir / "w.pre.c");
        const std::string include = name == "in.h" ? "#include \"" + input + "\"\n" : "#include <" + input + ">\n";
        EXPECT_EQ(source.substr(source.find("*/\n") + 3, include.size()), include);
        EXPECT_EQ(readFile(dir / "w.stamp").rfind("dosdefine-input " + std::to_string(header.size()) + " ", 0), 0u);
    }
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"in \"q\".h", "in.h", "w.import.o", "w.pre.c", "w.stamp"}));
    // A name that neither form can hold is refused before anything is written.
    const std::string input = dir / "in \"q>.h";
    writeFile(input, header);
    RunResult refused = probe(dir, prepareCall(dir, input));
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError,
              "constgen-probe: " + input + ": a name that holds both \" and >, or a line end, can't be included\r\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"in \"q\".h", "in \"q>.h", "in.h"}));
}

// The snapshot and the stamp must follow the header wherever it changes,
// past a Ctrl-Z and past the reader's first block included.
TEST(ConstgenProbePrepare, PreparingAgainRefreshesTheSnapshotAndTheStamp) {
    TempDir dir;
    const std::string input = dir / "in.h";
    std::string header = "enum { A };\n" + std::string(70000, ' ') + "\nenum { B };\n\x1a" + std::string(300000, 'j');
    writeFile(input, header);
    ASSERT_EQ(probe(dir, prepareCall(dir, input)).exitStatus, 0);
    const std::string firstStamp = readFile(dir / "w.stamp");
    header.replace(header.find("B };"), 1, "C");
    header.back() = 'k';
    writeFile(input, header);
    ASSERT_EQ(probe(dir, prepareCall(dir, input)).exitStatus, 0);
    EXPECT_EQ(readFile(dir / "w.import.o"), header);
    EXPECT_NE(readFile(dir / "w.stamp"), firstStamp);
}

// A step that fails removes the files it writes, and only those: not the
// stamp it reads, nor a file that the name the header is included as names.
TEST(ConstgenProbeSteps, AFileThatIsMissingIsNamedWithTheReason) {
    TempDir dir;
    writeFile(dir / "in.h", "enum { A };\n");
    writeFile(dir / "in.stamp", "");
    RunResult prepare = probe(dir, prepareCall(dir, "missing.h"));
    EXPECT_EQ(prepare.exitStatus, 1);
    EXPECT_EQ(prepare.standardError, "constgen-probe: missing.h: No such file or directory\r\n");
    RunResult values =
        probe(dir, {"values", "--language", "c", "--input", "in.h", "--preprocessed", "none.i", "--identity", "x",
                    "--source", "v.c", "--list", "l", "--stamp", "in.stamp", "--include-as", "in.h"});
    EXPECT_EQ(values.exitStatus, 1);
    EXPECT_EQ(values.standardError, "constgen-probe: none.i: No such file or directory\r\n");
    RunResult define = probe(dir, {"define", "--input", "in.h", "--stamp", "s", "--list", "none.list", "--object",
                                   "none.o", "--output", "out.h"});
    EXPECT_EQ(define.exitStatus, 1);
    EXPECT_EQ(define.standardError, "constgen-probe: none.list: No such file or directory\r\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"in.h", "in.stamp"}));
}

// The chain as the build runs it, with the tests' C compiler between the
// steps; each call may be changed by a test.
class Chain {
public:
    // The member dir_ is set up before this body runs, so input() already gives a path in an
    // existing folder.
    explicit Chain(const std::string& header) { writeFile(input(), header); }
    std::string input() const { return dir_ / "in.h"; }
    const TempDir& dir() const { return dir_; }

    // Constants of this file instead of the header's enumerations, from now on.
    void useConstants(const std::string& text) {
        constants_ = dir_ / "constants.txt";
        writeFile(constants_, text);
    }
    const std::string& constants() const { return constants_; }

    RunResult prepare() {
        std::vector<std::string> arguments = prepareCall(dir_, input());
        if (!constants_.empty()) {
            arguments.insert(arguments.end(), {"--constants", constants_, "--identity", "out.h|"});
        }
        return probe(dir_, arguments);
    }
    RunResult preprocess() { return compile({"-E", "-o", dir_ / "w.pre.o", dir_ / "w.pre.c"}); }
    RunResult values() {
        std::vector<std::string> arguments = {"values",
                                              "--language",
                                              "c",
                                              "--input",
                                              input(),
                                              "--preprocessed",
                                              dir_ / "w.pre.o",
                                              "--identity",
                                              "out.h|",
                                              "--source",
                                              dir_ / "w.values.c",
                                              "--list",
                                              dir_ / "w.list",
                                              "--stamp",
                                              dir_ / "w.stamp"};
        if (!constants_.empty()) {
            arguments.insert(arguments.end(), {"--constants", constants_});
        }
        return probe(dir_, arguments);
    }
    RunResult compileValues() {
        return compile({"-x", "cpp-output", "-c", "-o", dir_ / "w.values.o", dir_ / "w.values.c"});
    }
    RunResult define(const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments = {
            "define",   "--input",           input(),    "--stamp",     dir_ / "w.stamp", "--list", dir_ / "w.list",
            "--object", dir_ / "w.values.o", "--output", dir_ / "out.h"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return probe(dir_, arguments);
    }
    RunResult check() {
        return probe(dir_, {"check", "--input", input(), "--stamp", dir_ / "w.stamp", "--list", dir_ / "w.list",
                            "--object", dir_ / "w.values.o", "--snapshot", dir_ / "w.import.o", "--instead", "X",
                            "--output", dir_ / "out.h"});
    }
    // Every step in turn up to the values' object; the first failure's result.
    RunResult compiled() {
        for (RunResult (Chain::*step)() :
             {&Chain::prepare, &Chain::preprocess, &Chain::values, &Chain::compileValues}) {
            RunResult run = (this->*step)();
            if (run.exitStatus != 0) {
                return run;
            }
        }
        RunResult done;
        done.exitStatus = 0;
        return done;
    }
    // Every step in turn; the first failure's result.
    RunResult all(const std::vector<std::string>& more = {}) {
        RunResult run = compiled();
        return run.exitStatus != 0 ? run : define(more);
    }

private:
    // The option -w silences warnings, so a compiler's opinion of the generated source doesn't mix
    // with the errors that tests look for.
    RunResult compile(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "-w");
        return testsupport::runProgram(C_COMPILER, arguments, dir_.path());
    }

    TempDir dir_;
    std::string constants_;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so in a helper
// function it would leave the calling test running. The do-while makes it a single statement.
#define REQUIRE_C_COMPILER()                                                           \
    do {                                                                               \
        if (std::string(C_COMPILER).empty()) {                                         \
            GTEST_SKIP() << "no C compiler was found when the project was configured"; \
        }                                                                              \
    } while (false)

TEST(ConstgenProbeChain, WritesTheCompilersValuesAsDosText) {
    REQUIRE_C_COMPILER();
    // GREEN * 2 refers to the first enumeration, so LAST is 8 only if the compiler works out the
    // value. DARK covers a negative one.
    Chain chain("enum colour { RED, GREEN = 4, DARK = -7 };\nenum { LAST = GREEN * 2 };\n");
    RunResult run = chain.all();
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readFile(chain.dir() / "out.h"),
              "#define RED 0\r\n#define GREEN 4\r\n#define DARK -7\r\n#define LAST 8\r\n");
    // A missing object is named with the system's reason, and OUTPUT goes.
    std::filesystem::rename(chain.dir() / "w.values.o", chain.dir() / "elsewhere.o");
    RunResult missing = chain.define();
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.standardError,
              "constgen-probe: " + chain.dir() / "w.values.o" + ": No such file or directory\r\n");
    EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));
    // Every name of the values' source stands under a marker of the header's line.
    EXPECT_NE(readFile(chain.dir() / "w.values.c").find("# 1 \"" + chain.input() + "\"\nRED,"), std::string::npos);
}

// Constants instead of enumerations: the expressions expanded with the
// header's macros, and each that is no integer constant failing with one
// error at its own line of the constants' file.
TEST(ConstgenProbeChain, ConstantsOfAnyIntegerConstantExpression) {
    REQUIRE_C_COMPILER();
    Chain chain(
        "#include <stddef.h>\nstruct task { int prio[4]; struct task *next; };\n#define MAGIC (3 << 4)\n"
        "#define TWO_OF_THEM 1, 2\nextern int x;\n");
    chain.useConstants(
        "# layout\nNEXT offsetof(struct task, next)\nPRIO2 offsetof(struct task, prio[2])\n"
        "MAG MAGIC\nCH (char)-1\nWIDE sizeof(long)\n");
    const std::string& constants = chain.constants();
    // The values step takes the list of constants, not a scan.
    RunResult built = chain.compiled();
    ASSERT_EQ(built.exitStatus, 0) << built.standardError;
    RunResult define = chain.define();
    ASSERT_EQ(define.exitStatus, 0) << define.standardError;
    const std::string wide = sizeof(long) == 8 ? "8" : "4";  // the tests' compiler builds for this host
    EXPECT_EQ(readFile(chain.dir() / "out.h"),
              "#define NEXT 16\r\n#define PRIO2 8\r\n#define MAG 48\r\n"
              "#define CH -1\r\n#define WIDE " +
                  wide + "\r\n");

    // What is no integer constant, or two expressions, fails define once, at
    // the expression's column; comments are none of the expressions.
    writeFile(constants, "// sizes\nFLOAT 1.5 /* a double\n   */\nFINE 2 // two\nPAIR TWO_OF_THEM\n");
    ASSERT_EQ(chain.compiled().exitStatus, 0);
    RunResult refused = chain.define();
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError,
              constants + ":2:7: error: FLOAT: not an integer constant expression\r\n" + constants +
                  ":5:6: error: PAIR: not one expression: a comma outside parentheses (one a macro gives, too) "
                  "makes two\r\nconstgen-probe: constants of " +
                  constants + " whose expressions give no value (see above)\r\n");
    EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));

    // A variable: the compile (GCC's C, where no file's constant is one) or
    // define says it, once, at its line.
    writeFile(constants, "FINE 2\nBAD x + 1\n");
    RunResult compile = chain.compiled();
    const std::string said = compile.exitStatus != 0 ? compile.standardError : chain.define().standardError;
    std::vector<std::string> errors;
    for (std::size_t at = said.find(constants + ":"); at != std::string::npos;
         at = said.find(constants + ":", at + 1)) {
        const std::string message = said.substr(at + constants.size() + 1, said.find('\n', at) - at);
        if (message.find(" error: ") != std::string::npos) {
            errors.push_back(message.substr(0, message.find(':')));
        }
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"2"})) << said;

    // A 128-bit value must not come back cut to 64 bits.
    writeFile(constants, "HUGE (unsigned __int128)-1\n");
    ASSERT_EQ(chain.compiled().exitStatus, 0);
    RunResult huge = chain.define();
    EXPECT_EQ(huge.exitStatus, 1);
    EXPECT_EQ(huge.standardError.rfind(constants + ":1: error: a type wider than 64 bits", 0), 0u)
        << huge.standardError;
    EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));

    writeFile(constants, "A 1\nA 2\n");
    RunResult twice = chain.prepare();
    EXPECT_EQ(twice.exitStatus, 1);
    EXPECT_EQ(twice.standardError.rfind(
                  constants + ":2: error: A is given twice, at line 1 and here: OUTPUT can hold only one\r\n", 0),
              0u)
        << twice.standardError;

    // The text ends at a Ctrl-Z, but the stamp of the reading counts the
    // bytes behind it, past the reader's first block, as the file's own
    // stamp does: the file is unchanged.
    writeFile(constants, "A 1\n\x1a" + std::string(300000, 'j'));
    RunResult ended = chain.all();
    ASSERT_EQ(ended.exitStatus, 0) << ended.standardError;
    EXPECT_EQ(readFile(chain.dir() / "out.h"), "#define A 1\r\n");
}

// GCC spells a name outside ASCII as a universal character name, Clang as
// UTF-8: OUTPUT holds UTF-8 for both, and the assembler forms, which can't
// hold it, fail naming it.
TEST(ConstgenProbeChain, NamesOutsideAsciiAreUtf8AndNoAssemblersName) {
    REQUIRE_C_COMPILER();
    Chain chain("enum {\n    caf\xc3\xa9 = 3,\n    PLAIN\n};\n");
    RunResult run = chain.all();
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readFile(chain.dir() / "out.h"), "#define caf\xc3\xa9 3\r\n#define PLAIN 4\r\n");
    // The object and the list from all() serve both forms. The first failure must remove the out.h
    // written above, and the second must not create one.
    for (const char* form : {"gas", "nasm"}) {
        RunResult assembler = chain.define({"--format", form, "--prefix", "P_"});
        EXPECT_EQ(assembler.exitStatus, 1);
        // Compares just the first line of the message, up to and including its CRLF.
        EXPECT_EQ(assembler.standardError.substr(0, assembler.standardError.find("\r\n") + 2),
                  chain.input() + ":2: error: caf\xc3\xa9: an assembler's name holds no letter outside ASCII\r\n");
        EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h")) << form;
    }
    // Without --format the output is C, so the prefix is checked there as well: a digit can't
    // begin a name.
    RunResult badPrefix = chain.define({"--prefix", "2X"});
    EXPECT_EQ(badPrefix.exitStatus, 1);
    EXPECT_NE(badPrefix.standardError.find("can't begin a name"), std::string::npos);
}

// A name OUTPUT can't hold fails define with one error at its line, of the
// header or of the constants' file; a name with a $, which a .S file reads
// as two, is only warned of.
TEST(ConstgenProbeChain, NamesThatAreKeywordsFailAtTheirLines) {
    REQUIRE_C_COMPILER();
    Chain chain("enum {\n    f,\n    nt, ok,\n    nline\n};\n");
    ASSERT_EQ(chain.all({"--prefix", "my_"}).exitStatus, 0);
    RunResult keywords = chain.define({"--prefix", "i"});
    EXPECT_EQ(keywords.exitStatus, 1);
    const std::string in = chain.input();
    EXPECT_EQ(keywords.standardError,
              in + ":2: error: if (PREFIX i and f) is a keyword of C: OUTPUT can't define it\r\n" + in +
                  ":3: error: int (PREFIX i and nt) is a keyword of C: OUTPUT can't define it\r\n" + in +
                  ":4: error: inline (PREFIX i and nline) is a keyword of C: OUTPUT can't define it\r\n"
                  "constgen-probe: names that --format c can't hold (see above)\r\n");
    EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));
    // The assemblers take them.
    RunResult gas = chain.define({"--prefix", "i", "--format", "gas"});
    EXPECT_EQ(gas.exitStatus, 0) << gas.standardError;

    chain.useConstants("# sizes\nint sizeof(int)\n");
    ASSERT_EQ(chain.compiled().exitStatus, 0);
    RunResult constant = chain.define();
    EXPECT_EQ(constant.exitStatus, 1);
    EXPECT_EQ(constant.standardError.substr(0, constant.standardError.find("\r\n")),
              chain.constants() + ":2: error: int is a keyword of C: OUTPUT can't define it");

    Chain dollar("enum {\n    PLAIN,\n    a$b\n};\n");
    RunResult warned = dollar.all();
    EXPECT_EQ(warned.exitStatus, 0);
    EXPECT_EQ(warned.standardError,
              dollar.input() + ":3: warning: a$b holds a $: a .S file reads the name as ending at $\r\n");
    EXPECT_EQ(readFile(dollar.dir() / "out.h"), "#define PLAIN 0\r\n#define a$b 1\r\n");
}

// A header saved while the build reads it, once or twice (A, B and back to
// A): the chain must not pass with values the header as it stands does not
// give, and the next run of the chain must pass, with no state left behind
// that keeps it failing.
TEST(ConstgenProbeChain, AHeaderSavedWhileReadFailsOnceThenPasses) {
    REQUIRE_C_COMPILER();
    const std::string a = "enum { VALUE = 1 };\n";
    const std::string b = "enum { VALUE = 2 };\n";
    for (bool backToA : {false, true}) {
        // A new chain for each round, so no stamp or output of the first round can affect the
        // second.
        Chain chain(a);
        ASSERT_EQ(chain.prepare().exitStatus, 0);
        writeFile(chain.input(), b);  // the compiles read B
        ASSERT_EQ(chain.preprocess().exitStatus, 0);
        ASSERT_EQ(chain.values().exitStatus, 0);
        ASSERT_EQ(chain.compileValues().exitStatus, 0);
        // The bytes are again those that prepare read, so comparing contents would find no change,
        // although the object holds B's value 2.
        if (backToA) {
            writeFile(chain.input(), a);
            // The same bytes with a time of their own, as a save gives them.
            std::filesystem::last_write_time(chain.input(),
                                             std::filesystem::last_write_time(chain.input()) + std::chrono::seconds(1));
        }
        RunResult define = chain.define();
        EXPECT_EQ(define.exitStatus, 1) << "back to A: " << backToA;
        EXPECT_EQ(define.standardError, "constgen-probe: " + chain.input() +
                                            " changed while the build read it; the next build reads it again\r\n");
        EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));
        EXPECT_FALSE(std::filesystem::exists(chain.dir() / "w.stamp")) << "the next build would not read it again";
        // The failed define removed the stamp, and all() starts with prepare, which writes a new
        // one for the header as it now stands.
        RunResult again = chain.all();
        ASSERT_EQ(again.exitStatus, 0) << again.standardError;
        EXPECT_EQ(readFile(chain.dir() / "out.h"), backToA ? "#define VALUE 1\r\n" : "#define VALUE 2\r\n");
    }
}

// The compiler reads the header's own bytes, and the check places constgen's
// lines at the compiler's: a lone carriage return ends a line for the
// compiler, a Ctrl-Z is a character to it.
struct LineEndCase {
    const char* name;
    std::string header;
    std::string expected;  // check's lines at the header's, without its name
};
PRINT_CASE_NAME(LineEndCase)

class ConstgenProbeLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(ConstgenProbeLineEnds, TheCheckSpeaksOfTheLinesTheCompilerRead) {
    REQUIRE_C_COMPILER();
    Chain chain(GetParam().header);
    RunResult compiled = chain.compiled();
    ASSERT_EQ(compiled.exitStatus, 0) << compiled.standardError;
    RunResult check = chain.check();
    std::string shown;
    for (std::size_t at = check.standardError.find(chain.input() + ":"); at != std::string::npos;
         at = check.standardError.find(chain.input() + ":", at + 1)) {
        std::size_t end = check.standardError.find('\n', at);
        shown +=
            "IN" + check.standardError.substr(at + chain.input().size(), end - at - chain.input().size() - 1) + "\n";
    }
    EXPECT_EQ(shown, GetParam().expected) << check.standardError;
    EXPECT_EQ(check.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstgenProbeLineEnds,
    testing::ValuesIn(std::vector<LineEndCase>{
        // M_B is the compiler's, behind the comment's end: M_C is 3.
        {"ALoneCarriageReturnEndsALineComment",
         "typedef enum {\n    M_A = 1, /* first */ // note\r    M_B,\n    M_C\n} M;\n",
         "IN:2: error: not a plain member name; constgen writes \"#define     M_A = 1, /* first */ // note    M_B "
         "0\"\nIN:4: error: M_C: constgen numbers it 1, the enumeration gives it 3\n"},
        {"ACtrlZInALineCommentHidesTheRestFromConstgenOnly",
         "typedef enum {\n    ONE, // \x1a\n    TWO\n} Count;\ntypedef enum {\n    THREE\n} More;\n",
         "IN:3: error: TWO: an enumerator that constgen writes no line for (behind a Ctrl-Z, where constgen's text "
         "ends)\nIN:6: error: THREE: an enumerator that constgen writes no line for (behind a Ctrl-Z, where "
         "constgen's text ends)\n"},
    }),
    testsupport::CaseName());

// A Ctrl-Z at the end is a stray character to the compiler, which refuses it.
TEST(ConstgenProbeChain, ATrailingCtrlZIsTheCompilersError) {
    REQUIRE_C_COMPILER();
    Chain chain("enum { A };\r\n\x1a");
    RunResult compiled = chain.compiled();
    EXPECT_NE(compiled.exitStatus, 0);
    EXPECT_NE(compiled.standardError.find(chain.input() + ":2:1: error: stray"), std::string::npos)
        << compiled.standardError;
}

// A constants' file saved while the build reads it, before the names are
// taken or after: the build must not pair names with values the file never
// paired, and the next one must pass with the file as it stands.
TEST(ConstgenProbeChain, AConstantsFileSavedWhileReadFailsOnceThenPasses) {
    REQUIRE_C_COMPILER();
    const std::string a = "A 10\nB 20\n";
    const std::string b = "B 5\nA 6\n";
    for (bool beforeValues : {true, false}) {
        for (bool backToA : {false, true}) {
            const std::string row =
                std::string(beforeValues ? "before values" : "before define") + (backToA ? ", back to A" : "");
            Chain chain("enum { UNUSED };\n");
            chain.useConstants(a);
            ASSERT_EQ(chain.prepare().exitStatus, 0);
            ASSERT_EQ(chain.preprocess().exitStatus, 0);
            RunResult failed;
            auto save = [&] {
                writeFile(chain.constants(), backToA ? a : b);
                std::filesystem::last_write_time(
                    chain.constants(), std::filesystem::last_write_time(chain.constants()) + std::chrono::seconds(1));
            };
            if (beforeValues) {
                save();
                failed = chain.values();
                EXPECT_FALSE(std::filesystem::exists(chain.dir() / "w.list")) << row;
            } else {
                ASSERT_EQ(chain.values().exitStatus, 0);
                ASSERT_EQ(chain.compileValues().exitStatus, 0);
                save();
                failed = chain.define();
            }
            EXPECT_EQ(failed.exitStatus, 1) << row;
            EXPECT_EQ(failed.standardError, "constgen-probe: " + chain.constants() +
                                                " changed while the build read it; the next build reads it again\r\n")
                << row;
            EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h")) << row;
            EXPECT_FALSE(std::filesystem::exists(chain.dir() / "w.stamp"))
                << row << ": the next build would not read it";
            RunResult again = chain.all();
            ASSERT_EQ(again.exitStatus, 0) << row << ": " << again.standardError;
            EXPECT_EQ(readFile(chain.dir() / "out.h"),
                      backToA ? "#define A 10\r\n#define B 20\r\n" : "#define B 5\r\n#define A 6\r\n")
                << row;
        }
    }
}

// What the scan has to say of the header comes after the values' compile,
// from the last step: define, or check, which also names the block of
// constgen's that the compiler does not see. `expected` is standard error
// with the header's name as IN and OUTPUT's as OUT.
struct HeldCase {
    const char* name;
    std::string header;
    bool check;  // check's words, else define's
    int status;
    std::string expected;
};
PRINT_CASE_NAME(HeldCase)

class ConstgenProbeHeld : public testing::TestWithParam<HeldCase> {};

TEST_P(ConstgenProbeHeld, TheScansWordsComeAfterTheCompile) {
    REQUIRE_C_COMPILER();
    Chain chain(GetParam().header);
    ASSERT_EQ(chain.prepare().exitStatus, 0);
    ASSERT_EQ(chain.preprocess().exitStatus, 0);
    RunResult values = chain.values();
    EXPECT_EQ(values.exitStatus, 0);
    EXPECT_EQ(values.standardError, "");
    ASSERT_EQ(chain.compileValues().exitStatus, 0);
    RunResult last = GetParam().check ? chain.check() : chain.define();
    std::string shown = last.standardError;
    for (const auto& [name, shortName] :
         std::vector<std::pair<std::string, std::string>>{{chain.dir() / "out.h", "OUT"}, {chain.input(), "IN"}}) {
        for (std::size_t at = shown.find(name); at != std::string::npos; at = shown.find(name)) {
            shown.replace(at, name.size(), shortName);
        }
    }
    EXPECT_EQ(shown, GetParam().expected);
    EXPECT_EQ(last.exitStatus, GetParam().status);
    EXPECT_EQ(std::filesystem::exists(chain.dir() / "out.h"), !GetParam().check && GetParam().status == 0);
}

const char* const kNoneSeen = "IN defines no enumeration that the compiler sees";

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstgenProbeHeld,
    testing::ValuesIn(std::vector<HeldCase>{
        {"LeftOutWithANote", "enum { A };\nvoid f(void) { enum { LOCAL }; }\n", false, 0,
         "IN:2: note: enum left out: in a function body\r\n"},
        {"OnlyLeftOut", "void f(void) { enum { LOCAL }; }\n", false, 1,
         "IN:1: note: enum left out: in a function body\r\nconstgen-probe: " + std::string(kNoneSeen) +
             ": those it defines are left out (see the notes above); OUT would be empty, and is not made\r\n"},
        {"Nothing", "int x;\n", false, 1,
         "constgen-probe: " + std::string(kNoneSeen) + "; OUT would be empty, and is not made\r\n"},
        // constgen's first block, at the compiler's line, is the one to look at.
        {"ABlockUnderAFalseIf",
         "/* one */\r\n#if 0\ntypedef enum {\n    A\n} T;\ntypedef enum {\n    B\n} U;\n#endif\n", true, 1,
         "IN:3: error: the compiler does not see the block of constgen's that begins here (a false #if, or text "
         "that it reads otherwise)\r\n" +
             std::string(kNoneSeen) + "; OUT would be empty, and is not made\r\n"},
        // Nothing to check: check could not tell.
        {"NoBlockAndNothing", "int x;\n", true, 2,
         "constgen-probe: " + std::string(kNoneSeen) + "; OUT would be empty, and is not made\r\n"},
        // The compiler takes structures nested deeper than the scan reads:
        // the scan's failure, at its line, is what define says.
        {"AnUnreadableEnumIsDefinesError",
         [] {
             std::string text;
             for (int i = 0; i < 300; ++i) {
                 text += "struct s" + std::to_string(i) + " { ";
             }
             text += "int x;";
             for (int i = 0; i < 300; ++i) {
                 text += " } m" + std::to_string(i) + ";";
             }
             return text + "\nenum { A };\n";
         }(),
         false, 1,
         "IN:1: error: bodies nested deeper than 256\r\nconstgen-probe: an enumeration of IN that this program "
         "can't read (see above); OUT is not made\r\n"},
    }),
    testsupport::CaseName());

// A header that compiles only after another one, which the scan may misread
// (an enum in what it takes for a function's body): the compiler's error is
// the only one, and the scan's notes are never said.
TEST(ConstgenProbeChain, AHeaderThatDoesNotCompileAloneFailsWithTheCompilersError) {
    REQUIRE_C_COMPILER();
    Chain chain("int f(void) { enum { LOCAL }; return SOME_OTHER_HEADERS_NAME; }\n");
    ASSERT_EQ(chain.prepare().exitStatus, 0);
    ASSERT_EQ(chain.preprocess().exitStatus, 0);
    RunResult values = chain.values();
    EXPECT_EQ(values.exitStatus, 0);
    EXPECT_EQ(values.standardError, "");
    RunResult compile = chain.compileValues();
    EXPECT_NE(compile.exitStatus, 0);
    EXPECT_NE(compile.standardError.find(chain.input() + ":1:"), std::string::npos) << compile.standardError;
    EXPECT_NE(compile.standardError.find("SOME_OTHER_HEADERS_NAME"), std::string::npos) << compile.standardError;
    EXPECT_EQ(compile.standardError.find("left out"), std::string::npos) << compile.standardError;
}

// A member line longer than the memory a process may have: the check ends
// with the reason, never with a crash.
TEST(ConstgenProbeCli, AMemberLineBeyondTheMemoryLimitIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    REQUIRE_C_COMPILER();
    Chain chain("typedef enum {\n    A\n} T;\n");
    ASSERT_EQ(chain.all().exitStatus, 0);
    writeFile(chain.dir() / "w.import.o", "typedef enum {\n" + std::string(std::size_t{150} << 20, 'A') + "\n} T;\n");
    const std::string call =
        "ulimit -v 100000; exec \"$0\" check --input \"$1\" --stamp w.stamp --list w.list "
        "--object w.values.o --snapshot w.import.o --instead X --output out.h";
    RunResult run = testsupport::runProgram("sh", {"-c", call, probeProgram(), chain.input()}, chain.dir().path());
    EXPECT_EQ(run.exitStatus, 2);  // check could not tell
    EXPECT_EQ(run.standardError, "constgen-probe: out of memory\r\n");
}

TEST(ConstgenProbeCli, AFailedCloseOfOutputIsReported) {
    REQUIRE_C_COMPILER();
    REQUIRE_INTERRUPTIBLE_CALLS();
    Chain chain("enum { A };\n");
    ASSERT_EQ(chain.all().exitStatus, 0);
    // The output of the good run is removed, so that finding no out.h at the end shows that the
    // failed define didn't put one there.
    std::filesystem::remove(chain.dir() / "out.h");
    // The first close of out.h.new fails with EIO. A system may report a failed write only at
    // close, so a program that ignores that result could pass off a damaged file as complete. The
    // arguments are those of Chain::define, which has no way to inject the fault.
    RunResult run = testsupport::runWithFaults(
        probeProgram(),
        {"define", "--input", chain.input(), "--stamp", chain.dir() / "w.stamp", "--list", chain.dir() / "w.list",
         "--object", chain.dir() / "w.values.o", "--output", chain.dir() / "out.h"},
        chain.dir().path(), {"close:error=EIO:when=1"}, {chain.dir() / "out.h.new"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError, "constgen-probe: " + chain.dir() / "out.h.new" + ": Input/output error\r\n");
    EXPECT_FALSE(std::filesystem::exists(chain.dir() / "out.h"));
}

}  // namespace
