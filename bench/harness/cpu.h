#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace VTR::Bench {

// CPU time a process has used so far, all its threads, at nanosecond resolution
// (/proc/PID/task/*/schedstat); tick-based counters are too coarse for 0.1% over 10 s.
std::chrono::nanoseconds processCpuTime(pid_t pid);

// used as a share of one core over span, as "0.123%".
std::string percentOfCore(std::chrono::nanoseconds used, std::chrono::nanoseconds span);

// The wineserver of a Wine prefix (it works in a folder named after the prefix), -1 if none.
pid_t wineserverOf(const std::filesystem::path& prefix);

}  // namespace VTR::Bench
