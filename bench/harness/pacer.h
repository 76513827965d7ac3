#pragma once

#include <cstddef>

#include "bench/harness/stats.h"

namespace VTR::Bench {

// Slots at a steady rate from a start time: slot i is due at start + i / rate.
class Pacer {
public:
    Pacer(double ratePerSecond, Clock::time_point first) : rate(ratePerSecond), start(first) {}

    Clock::time_point due(std::size_t slot) const;
    // Sleeps until just before the slot is due, then spins to it; returns the time reached.
    Clock::time_point waitFor(std::size_t slot) const;

private:
    double rate;
    Clock::time_point start;
};

}  // namespace VTR::Bench
