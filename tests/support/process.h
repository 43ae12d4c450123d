// Running a built program as a user would, and the files around it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` with `arguments` in `directory`, standard input closed.
RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& directory);

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

}  // namespace testsupport
