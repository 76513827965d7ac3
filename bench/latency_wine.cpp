#include "bench/latency_wine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/latency_blocks.h"
#include "bench/latency_cpu.h"
#include "bench/latency_pacer.h"
#include "bench/latency_process.h"
#include "bench/latency_report.h"
#include "bench/latency_server_files.h"
#include "bench/latency_socket.h"
#include "bench/latency_table.h"

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

    std::size_t count() const {
        const std::lock_guard lock(mutex);
        return keys.size();
    }

    // The events from position start on that belong to the server whose keys begin at firstKey.
    std::vector<KeyEvent> since(std::size_t start, std::uint8_t firstKey) const {
        const std::lock_guard lock(mutex);
        std::vector<KeyEvent> events;
        for (std::size_t i = start; i < keys.size(); ++i) {
            const int index = keyIndexOf(keys[i], firstKey);
            if (index >= 0) {
                events.push_back({index, times[i]});
            }
        }
        return events;
    }

private:
    void collect() {
        while (!stopping) {
            std::uint8_t bytes[8];
            const long length = socket.receive(bytes, sizeof bytes, 50ms);
            const Clock::time_point arrival = Clock::now();
            if (length == 2) {
                const std::lock_guard lock(mutex);
                keys.push_back(bytes[0]);
                times.push_back(arrival);
            }
        }
    }

    LoopbackSocket socket;
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    std::vector<std::uint8_t> keys;  // virtual keys in arrival order
    std::vector<Clock::time_point> times;
    std::thread thread;  // last: it starts once everything above exists
};

struct Target {
    const char* name;
    std::uint16_t port;
    std::uint8_t firstKey;
};

class Harness {
public:
    explicit Harness(EventCollector& collector) : events(collector) {}

    // Sends a report every 50 ms until one comes back as a key event: the server and the
    // observer's hook are both ready.
    bool warmUp(const Target& target) {
        const Clock::time_point limit = Clock::now() + 30s;
        const std::size_t start = events.count();
        while (Clock::now() < limit) {
            send(target, 0);
            std::this_thread::sleep_for(50ms);
            if (!events.since(start, target.firstKey).empty()) {
                std::this_thread::sleep_for(200ms);
                return true;
            }
        }
        return false;
    }

    Matching runBlock(const Target& target, double rate) {
        return runReportBlock(events, sender, target.port, target.firstKey, rate);
    }

private:
    void send(const Target& target, std::size_t index) { sendReport(sender, target.port, index); }

    EventCollector& events;
    LoopbackSocket sender;
};

// CPU shares of one process and of the prefix's wineserver, which serves every process of
// the prefix, over the same idle span.
struct IdleShares {
    std::string process;
    std::string wineserver;
};

IdleShares measureIdle(pid_t process) {
    const char* prefix = std::getenv("WINEPREFIX");
    const pid_t wineserver = prefix == nullptr ? -1 : wineserverOf(prefix);
    const auto processBefore = processCpuTime(process);
    const auto wineserverBefore = processCpuTime(wineserver);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(idleSpan);
    const auto span = Clock::now() - start;
    return {percentOfCore(processCpuTime(process) - processBefore, span),
            wineserver < 0 ? "not found"
                           : percentOfCore(processCpuTime(wineserver) - wineserverBefore, span)};
}

}  // namespace

int measureUnderWine(const WinePrograms& programs) {
    const fs::path folder = makeBenchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    EventCollector events;
    const Target server{"wine vantrel", freeLoopbackPort(), serverFirstKey};
    const Target reference{"wine reference", freeLoopbackPort(), referenceFirstKey};
    // The hook tells SendInput's records apart; the X server's are measured by latency_x11.
    writeServerFiles(folder, server.port, "sendinput");

    WineProcess observer(programs.observer, {std::to_string(events.port())}, folder, "observer");
    WineProcess referenceProcess(programs.reference, {std::to_string(reference.port)}, folder,
                                 "reference");
    Harness harness(events);
    if (!harness.warmUp(reference)) {
        std::fprintf(stderr, "%s made no key event; logs in %s\n", reference.name, folder.c_str());
        return 1;
    }
    // What the prefix costs before the server under test runs, for comparison.
    const IdleShares withoutServer = measureIdle(observer.id());
    WineProcess serverProcess(programs.server, {}, folder, "vantrel");
    if (!harness.warmUp(server)) {
        std::fprintf(stderr, "%s made no key event; logs in %s\n", server.name, folder.c_str());
        return 1;
    }
    for (const double rate : blockRates) {
        Matching serverTotal;
        Matching referenceTotal;
        for (std::size_t block = 0; block < 2 * blocksPerServer; ++block) {
            if (block % 2 == 0) {
                append(serverTotal, harness.runBlock(server, rate));
            } else {
                append(referenceTotal, harness.runBlock(reference, rate));
            }
        }
        const Summary serverSummary = summarise(serverTotal);
        const Summary referenceSummary = summarise(referenceTotal);
        printLatencyRow(server.name, rate, serverSummary);
        printLatencyRow(reference.name, rate, referenceSummary);
        printRatioRow("wine vantrel/reference", rate, serverSummary, referenceSummary);
    }
    std::this_thread::sleep_for(1s);  // the last block's stragglers
    const IdleShares idle = measureIdle(serverProcess.id());
    printNoteRow("wine idle CPU, 10 s", "vantrel " + idle.process + " of one core; wineserver " +
                                            idle.wineserver + " (" + withoutServer.wineserver +
                                            " before vantrel started)");
    fs::remove_all(folder);
    return 0;
}

}  // namespace VTR::Bench
