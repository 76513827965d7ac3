#include "bench/latency/idle_loop.h"

#include <cstdio>

#include "bench/harness/stats.h"
#include "bench/harness/table.h"
#include "core/main_loop.h"

namespace VTR::Bench {
namespace {

std::chrono::nanoseconds cpuTime(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

void printIdleLoopRow(const std::string& measure, clockid_t clock, std::chrono::seconds span) {
    std::size_t steps = 0;
    const auto cpuBefore = cpuTime(clock);
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < span) {
        runOnce();
        ++steps;
    }
    const std::chrono::duration<double> spent = Clock::now() - start;
    const std::chrono::duration<double> used = cpuTime(clock) - cpuBefore;
    char note[96];
    std::snprintf(note, sizeof note, "%.3f%% of one core, %zu steps", 100 * used / spent, steps);
    printNoteRow(measure, note);
}

}  // namespace VTR::Bench
