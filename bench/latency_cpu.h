#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

namespace VTR::Bench {

// CPU time a process has used so far, all its threads, at nanosecond resolution
// (/proc/PID/task/*/schedstat); tick-based counters are too coarse for 0.1% over 10 s.
std::chrono::nanoseconds processCpuTime(pid_t pid);

// The wineserver of a Wine prefix (it works in a folder named after the prefix), -1 if none.
pid_t wineserverOf(const std::filesystem::path& prefix);

}  // namespace VTR::Bench
