#include "bench/latency/latency_wine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness/cpu.h"
#include "bench/harness/events.h"
#include "bench/harness/pacer.h"
#include "bench/harness/process.h"
#include "bench/harness/report.h"
#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"
#include "bench/latency/latency_blocks.h"

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Harness {
public:
    explicit Harness(EventCollector& collector) : events(collector) {}

    // The server and the observer's hook are both ready.
    bool warmUp(const Target& target) {
        return waitUntilReady(events, target.firstKey, [&] { send(target, 0); });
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
    writeServerFiles(folder, server.port, 1, "sendinput");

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
