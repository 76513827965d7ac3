#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>

namespace VTR::Bench {

// Samples, every 20 ms while it lives, whether a process's busiest thread last ran on the CPU
// of a companion process (the wineserver): under Wine every call is a round trip to that
// server, and one between two CPUs costs several times one on a single CPU.
class PlacementSampler {
public:
    PlacementSampler(pid_t process, pid_t companion);
    ~PlacementSampler();
    PlacementSampler(const PlacementSampler&) = delete;
    PlacementSampler& operator=(const PlacementSampler&) = delete;

    // Of the samples in which both ran since the one before, the share (0 to 1) in which they
    // ran on one CPU; -1 when there was none.
    double sharedShare() const;

private:
    void sample(pid_t process, pid_t companion);

    std::atomic<bool> stopping{false};
    std::atomic<long> bothRan{0};
    std::atomic<long> together{0};
    std::thread sampler;  // owned; joined by the destructor
};

}  // namespace VTR::Bench
