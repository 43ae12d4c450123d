// Plain models of the rules, written with string operations only and apart
// from the code under test, for the random tests and the fuzzers to compare
// against.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The text a DOS text file holds: carriage returns dropped, Ctrl-Z the end.
std::string modelDosText(const std::string& bytes);

// The lines of a DOS text file, without their line feeds; the text after the
// last line feed is a line only when it is not empty.
std::vector<std::string> modelLines(const std::string& bytes);

// What dashfix writes for the input `bytes`.
std::string modelRewriteDefines(const std::string& bytes);

// What constgen writes for the input `bytes`.
std::string modelConvertEnums(const std::string& bytes);

}  // namespace testsupport
