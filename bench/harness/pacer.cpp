#include "bench/harness/pacer.h"

#include <thread>

namespace VTR::Bench {
namespace {

// Sleeping wakes late by tens of microseconds; the last stretch is spun for a steady rate.
constexpr auto spinMargin = std::chrono::microseconds(200);

}  // namespace

Clock::time_point Pacer::due(std::size_t slot) const {
    const std::chrono::duration<double> offset(static_cast<double>(slot) / rate);
    return start + std::chrono::duration_cast<Clock::duration>(offset);
}

Clock::time_point Pacer::waitFor(std::size_t slot) const {
    const Clock::time_point deadline = due(slot);
    if (deadline - Clock::now() > spinMargin) {
        std::this_thread::sleep_until(deadline - spinMargin);
    }
    Clock::time_point now = Clock::now();
    while (now < deadline) {
        now = Clock::now();
    }
    return now;
}

}  // namespace VTR::Bench
