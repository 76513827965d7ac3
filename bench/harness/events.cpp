/*
 * Receives key events by datagram on a collecting thread and hands them out by server. Keys and
 * arrival times are parallel lists under one mutex; callers note count() and later pass it to
 * since.
 */
#include "bench/harness/events.h"

#include "bench/harness/report.h"

namespace VTR::Bench {

using namespace std::chrono_literals;

std::size_t EventCollector::count() const {
    const std::lock_guard lock(mutex);
    return keys.size();
}

std::vector<KeyEvent> EventCollector::since(std::size_t start, std::uint8_t firstKey) const {
    const std::lock_guard lock(mutex);
    std::vector<KeyEvent> events;
    // start counts the events of both servers; only the result is filtered by key.
    for (std::size_t i = start; i < keys.size(); ++i) {
        const int index = keyIndexOf(keys[i], firstKey);
        if (index >= 0) {
            events.push_back({index, times[i]});
        }
    }
    return events;
}

void EventCollector::collect() {
    while (!stopping) {
        std::uint8_t bytes[8];
        // The timeout bounds how long a stop request goes unseen.
        const long length = socket.receive(bytes, sizeof bytes, 50ms);
        // Stamped before the lock, so waiting for a reader adds no latency.
        const Clock::time_point arrival = Clock::now();
        if (length == 2) {
            const std::lock_guard lock(mutex);
            keys.push_back(bytes[0]);
            times.push_back(arrival);
        }
    }
}

bool waitUntilReady(const EventCollector& events, std::uint8_t firstKey,
                    const std::function<void()>& send) {
    const Clock::time_point limit = Clock::now() + 30s;
    // Events from before the call don't count as a sign of readiness.
    const std::size_t start = events.count();
    while (Clock::now() < limit) {
        send();
        std::this_thread::sleep_for(50ms);
        if (!events.since(start, firstKey).empty()) {
            // Gives events of the last few sends time to arrive before the caller measures.
            std::this_thread::sleep_for(200ms);
            return true;
        }
    }
    return false;
}

}  // namespace VTR::Bench
