#include "bench/latency/latency_libei.h"

#include <poll.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/harness/in_process.h"
#include "bench/harness/report.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"
#include "bench/latency/latency_blocks.h"
#include "core/main_loop.h"
#include "input/evdev_key_codes.h"
#include "input/input_injector.h"
#include "input/libei/libei_injector.h"
#include "input/us_scan_codes.h"
#include "net/udp_endpoint.h"
#include "tools/eis_stand_in/eis_stand_in.h"

namespace VTR::Bench {
namespace {

using namespace std::chrono_literals;

// The virtual key whose US key has evdev code `key`; 0 for none of the letters.
std::uint8_t letterOfEvdevKey(unsigned key) {
    for (unsigned letter = 'A'; letter <= 'Z'; ++letter) {
        if (evdevKeyCodeOf(usScanCodeOf(static_cast<std::uint16_t>(letter)), false) == key) {
            return static_cast<std::uint8_t>(letter);
        }
    }
    return 0;
}

// Both servers' key events as their EIS servers received them, stamped on arrival by one
// thread that alone serves both.
class EisObserver {
public:
    EisObserver() {
        for (auto& server : servers) {
            server = std::make_unique<EisStandIn>(EisStandIn::Options{});
            server->onKey([this](unsigned key, bool) { note(key); });
        }
    }
    ~EisObserver() {
        stopping = true;
        if (thread.joinable()) {
            thread.join();
        }
    }
    EisObserver(const EisObserver&) = delete;
    EisObserver& operator=(const EisObserver&) = delete;

    // A connection to server 0 (the loop's) or 1 (the reference's); before start().
    int connection(int server) { return servers[server]->clientConnection(); }
    void start() {
        thread = std::thread([this] { serve(); });
    }
    bool emulating() const { return ready; }

    std::size_t count() const {
        const std::lock_guard lock(mutex);
        return keys.size();
    }
    std::vector<KeyEvent> since(std::size_t start, std::uint8_t firstKey) const {
        const std::lock_guard lock(mutex);
        std::vector<KeyEvent> events;
        for (std::size_t i = start; i < keys.size(); ++i) {
            if (const int index = keyIndexOf(keys[i], firstKey); index >= 0) {
                events.push_back({index, times[i]});
            }
        }
        return events;
    }

private:
    void serve() {
        while (!stopping) {
            std::array<pollfd, 2> fds{};
            for (std::size_t i = 0; i < servers.size(); ++i) {
                fds[i] = {servers[i]->watch().descriptor, POLLIN, 0};
            }
            poll(fds.data(), fds.size(), 10);
            for (auto& server : servers) {
                server->serve(0);
            }
            ready = servers[0]->emulatingEverywhere() && servers[1]->emulatingEverywhere();
        }
    }
    void note(unsigned key) {
        const Clock::time_point now = Clock::now();
        const std::lock_guard lock(mutex);
        keys.push_back(letterOfEvdevKey(key));
        times.push_back(now);
    }

    std::array<std::unique_ptr<EisStandIn>, 2> servers;
    std::atomic<bool> stopping = false;
    std::atomic<bool> ready = false;
    mutable std::mutex mutex;
    std::vector<std::uint8_t> keys;
    std::vector<Clock::time_point> times;
    std::thread thread;
};

// The least a server can do through libei: block in recvfrom and send one key event per input
// report, for the key the server under test would press, in a thread of its own.
class LibeiReference {
public:
    explicit LibeiReference(int connection)
        : injector(*libeiApi(), connection), thread([this] { run(); }) {}
    ~LibeiReference() {
        stopping = true;
        thread.join();
    }
    LibeiReference(const LibeiReference&) = delete;
    LibeiReference& operator=(const LibeiReference&) = delete;

    std::uint16_t port() const { return socket.port(); }

private:
    void run() {
        bool turboPhase = false;
        while (!stopping) {
            // The input server's own messages (its devices) are taken between reports.
            injector.ready();
            std::uint8_t bytes[reportSize] = {};
            if (socket.receive(bytes, sizeof bytes, 20ms) < 7 || bytes[0] != 0x30) {
                continue;
            }
            const auto turbo = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
            for (std::size_t k = 0; k < keysPerServer; ++k) {
                if ((turbo & turboButtons[k]) != 0) {
                    InputRecord record;
                    record.type = InputType::keyboard;
                    record.keyboard.virtualKey = static_cast<std::uint16_t>(referenceFirstKey + k);
                    record.keyboard.scanCode = usScanCodeOf(record.keyboard.virtualKey);
                    record.keyboard.flags = turboPhase ? 0 : KeyFlag::keyUp;
                    injector.inject(record);
                }
            }
            turboPhase = !turboPhase;
        }
    }

    LoopbackSocket socket;
    LibeiInjector injector;
    std::atomic<bool> stopping = false;
    std::thread thread;  // last: it starts once everything above exists
};

}  // namespace

int measureThroughLibei() {
    if (libeiApi() == nullptr) {
        return 1;
    }
    InProcessServer server;
    if (!server.started()) {
        return 1;
    }
    EisObserver observer;
    LibeiInjector injector(*libeiApi(), observer.connection(0));
    addWakeSource(injector);
    setInputInjector(&injector);
    LibeiReference reference(observer.connection(1));
    const std::uint16_t serverPort = endpoint->getPort();
    observer.start();
    std::atomic<bool> stopping = false;
    // The loop runs in a thread of its own, which alone touches its state from here on.
    std::thread loop([&] {
        while (!stopping) {
            runOnce();
        }
    });
    for (int i = 0; i < 500 && !observer.emulating(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    if (!observer.emulating()) {
        std::fprintf(stderr, "latency-bench libei: the EIS servers' devices never resumed\n");
        stopping = true;
        loop.join();
        return 1;
    }
    const LoopbackSocket sender;
    for (const double rate : blockRates) {
        Matching vantrel;
        Matching least;
        for (std::size_t block = 0; block < blocksPerServer; ++block) {
            append(vantrel, runReportBlock(observer, sender, serverPort, serverFirstKey, rate));
            append(least,
                   runReportBlock(observer, sender, reference.port(), referenceFirstKey, rate));
        }
        const Summary vantrelSummary = summarise(vantrel);
        const Summary referenceSummary = summarise(least);
        printLatencyRow("libei, native server", rate, vantrelSummary);
        printLatencyRow("libei, reference", rate, referenceSummary);
        printRatioRow("libei, server/reference", rate, vantrelSummary, referenceSummary);
    }
    stopping = true;
    loop.join();
    removeWakeSource(injector);
    setInputInjector(&server.injector);
    return 0;
}

}  // namespace VTR::Bench
