// Runs of the program under test killed with SIGKILL at random moments, for
// tests of what a crash leaves in the output.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

struct KilledRuns {
    std::string complete;              // the output of a run left to finish
    std::vector<std::string> outputs;  // what each killed run left
};

// Runs the program once to its end (timing it), then `runs` times, each
// killed after a random delay of up to 1.2 times that run's length, and
// collects `outputPath` after every run. `seed` makes the delays repeatable.
KilledRuns runAndKill(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string& outputPath, int runs, unsigned seed);

}  // namespace testsupport
