#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/harness/socket.h"
#include "bench/harness/stats.h"

namespace VTR::Bench {

// A server under Wine: where its reports go and the first of the keys it maps them to.
struct Target {
    const char* name;
    std::uint16_t port;
    std::uint8_t firstKey;
};

// The observer's datagrams, stamped on arrival by a thread of its own.
class EventCollector {
public:
    EventCollector() : thread([this] { collect(); }) {}
    ~EventCollector() {
        stopping = true;
        thread.join();
    }
    EventCollector(const EventCollector&) = delete;
    EventCollector& operator=(const EventCollector&) = delete;

    std::uint16_t port() const { return socket.port(); }

    std::size_t count() const;
    // The events from position start on that belong to the server whose keys begin at firstKey.
    std::vector<KeyEvent> since(std::size_t start, std::uint8_t firstKey) const;

private:
    void collect();

    LoopbackSocket socket;
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    std::vector<std::uint8_t> keys;  // virtual keys in arrival order
    std::vector<Clock::time_point> times;
    std::thread thread;  // last: it starts once everything above exists
};

// Calls send every 50 ms until a key event of the server whose keys begin at firstKey comes
// back, at most 30 s: that server and the observer's hook are both ready.
bool waitUntilReady(const EventCollector& events, std::uint8_t firstKey,
                    const std::function<void()>& send);

}  // namespace VTR::Bench
