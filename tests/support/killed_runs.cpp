/*
 * Times one complete run, then starts the program repeatedly and kills each run at a seeded random
 * moment, collecting the output file each time. The first run must succeed, as its duration sets
 * the range of the delays.
 */
#include "killed_runs.h"

#include <csignal>
#include <random>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace testsupport {

KilledRuns runAndKill(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory, const std::string& outputPath, int runs, unsigned seed) {
    using Clock = std::chrono::steady_clock;
    KilledRuns result;
    Clock::time_point start = Clock::now();
    StartedProgram complete(program, arguments, directory);
    if (complete.wait() != 0) {
        throw std::runtime_error("the complete run failed");
    }
    auto length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    result.complete = readFile(outputPath);

    std::mt19937 random(seed);
    // A run of 1000 microseconds gives delays from 0 to 1200, so a run may also finish before its
    // kill. Multiplying first matters: 6 / 5 alone is 1 in integers.
    std::uniform_int_distribution<long long> delay(0, length.count() * 6 / 5);
    for (int run = 0; run < runs; ++run) {
        StartedProgram killed(program, arguments, directory);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        killed.kill(SIGKILL);
        killed.wait();
        // A missing file adds an empty string, which keeps one entry for each run.
        result.outputs.push_back(fileExists(outputPath) ? readFile(outputPath) : std::string());
    }
    return result;
}

}  // namespace testsupport
