// The C compiler is a real reader of "import.i": for enumerations of plain
// members, the values it gives the enumerators must be the macros' values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace {

using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::writeFile;

struct Enumeration {
    std::string typeName;
    std::vector<std::string> members;
};

TEST(ConstgenWithCCompiler, MacrosMatchTheEnumeratorValues) {
    const std::string compiler = C_COMPILER;
    if (compiler.empty()) {
        GTEST_SKIP() << "no C compiler was found when the project was configured";
    }
    const std::vector<Enumeration> enumerations = {
        {"Colour", {"RED", "GREEN", "BLUE"}},
        {"Weekday", {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"}},
        {"Single", {"ONLY"}},
    };
    // import.o is a C header in DOS form; check.c asserts at compile time that
    // each enumerator, taken before import.i is included, equals its macro.
    std::string header = "/* generated */\r\n";
    std::string before = "#include \"import.o\"\nenum {\n";
    std::string after = "#include \"import.i\"\n";
    for (const Enumeration& enumeration : enumerations) {
        header += "typedef enum {\r\n";
        for (std::size_t i = 0; i < enumeration.members.size(); ++i) {
            const std::string& member = enumeration.members[i];
            header.append("    ").append(member).append(i + 1 < enumeration.members.size() ? ",\r\n" : "\r\n");
            before.append("    ENUM_").append(member).append(" = ").append(member).append(",\n");
            after.append("_Static_assert(ENUM_").append(member).append(" == ").append(member);
            after.append(", \"").append(member).append("\");\n");
        }
        header += "} " + enumeration.typeName + ";\r\n\r\n";
    }
    TempDir dir;
    writeFile(dir / "import.o", header);
    writeFile(dir / "check.c", before + "};\n" + after);

    RunResult convert = testsupport::runProgramUnderTest(
        testsupport::programUnderTest("CONSTGEN_PROGRAM", CONSTGEN_PROGRAM), {}, dir.path());
    ASSERT_EQ(convert.exitStatus, 0) << convert.standardError;
    RunResult compile = testsupport::runProgram(compiler, {"-std=c11", "-fsyntax-only", "check.c"}, dir.path());
    EXPECT_EQ(compile.exitStatus, 0) << compile.standardError;
}

}  // namespace
