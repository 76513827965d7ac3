#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace VTR::Bench {

using Clock = std::chrono::steady_clock;

// One key event as it was seen: which key of the run (0..12) and when.
struct KeyEvent {
    int keyIndex = -1;
    Clock::time_point time;
};

// A run's figures in microseconds; lost counts reports that made no key event.
struct Summary {
    std::size_t reports = 0;
    std::size_t lost = 0;
    bool inOrder = true;  // every event came from the report after the previous event's
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Latencies of the reports that made an event, in microseconds, matched in arrival order:
// an event belongs to the first unmatched report after the last match that names its key.
struct Matching {
    std::vector<double> latencies;
    std::size_t reports = 0;
    bool inOrder = true;
};

Matching matchEvents(const std::vector<Clock::time_point>& sent,
                     const std::vector<KeyEvent>& events);

// Adds one run's matches to a total made of several runs.
void append(Matching& total, const Matching& run);

Summary summarise(const Matching& matching);

}  // namespace VTR::Bench
