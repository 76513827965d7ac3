#pragma once

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "bench/harness/pacer.h"
#include "bench/harness/report.h"
#include "bench/harness/socket.h"
#include "bench/harness/stats.h"

namespace VTR::Bench {

// Blocks of whole key cycles, alternating between the servers, so that all meet the same
// state of the machine; 8 blocks of 260 give each server 2,080 reports per rate.
inline constexpr std::size_t blockSize = 20 * keysPerServer;
inline constexpr std::size_t blocksPerServer = 8;
inline constexpr double blockRates[] = {100, 1000};
// An event later than this after its block counts as lost.
inline constexpr std::chrono::milliseconds lateLimit{1000};
inline constexpr std::chrono::seconds idleSpan{10};

// Report index of a run to the server on port.
inline void sendReport(const LoopbackSocket& sender, std::uint16_t port, std::size_t index) {
    const ReportBytes bytes = reportFor(index);
    sender.sendTo(port, bytes.data(), bytes.size());
}

// One block of reports at a steady rate to the server on port, matched with the key events
// that events (an observer with count() and since(start, keys)) saw for its keys.
template <typename Events, typename Keys>
Matching runReportBlock(const Events& events, const LoopbackSocket& sender, std::uint16_t port,
                        const Keys& keys, double rate) {
    const std::size_t count = blockSize;
    using namespace std::chrono_literals;
    const std::size_t start = events.count();
    std::vector<Clock::time_point> sent(count);
    const Pacer pacer(rate, Clock::now() + 1ms);
    for (std::size_t i = 0; i < count; ++i) {
        sent[i] = pacer.waitFor(i);
        sendReport(sender, port, i);
    }
    const Clock::time_point limit = Clock::now() + lateLimit;
    while (events.since(start, keys).size() < count && Clock::now() < limit) {
        std::this_thread::sleep_for(1ms);
    }
    return matchEvents(sent, events.since(start, keys));
}

}  // namespace VTR::Bench
