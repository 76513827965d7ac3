/*
 * Measures programs running under Wine from a report's datagram to the key event that comes back
 * through the collector. The reference is started and warmed up first, so that the wineserver's
 * idle cost can be taken before the server under test runs. The servers and the reference then
 * take turns in blocks at each rate, their matches are added up per target, and the rows and
 * ratios are printed. Idle CPU comes last, after the blocks have drained. Each program must have
 * passed its warm-up before its first block.
 */
#include "bench/latency/latency_wine.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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

// Ties one sending socket to the shared event collector, so that warm-up and blocks reach a target
// by the same path.
class Harness {
public:
    explicit Harness(EventCollector& collector) : events(collector) {}

    // The server and the observer's hook are both ready.
    bool warmUp(const Target& target) {
        // Sends the report of index 0 through the callback until an event shows that target's
        // first key, or the wait gives up and the result is false.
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

// Takes CPU time before and after one idle span and gives the difference as a share of one core.
// Nothing may send reports meanwhile, or the figure is no longer idle cost. Without WINEPREFIX, or
// with no wineserver found, the id is negative and the text "not found" replaces the second share.
IdleShares measureIdle(pid_t process) {
    const char* prefix = std::getenv("WINEPREFIX");
    const pid_t wineserver = prefix == nullptr ? -1 : wineserverOf(prefix);
    const auto processBefore = processCpuTime(process);
    const auto wineserverBefore = processCpuTime(wineserver);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(idleSpan);
    // Taken from the clock rather than assumed to be idleSpan, since a sleep can last longer than
    // asked.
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
    // Each target has its own port, and server and reference press different keys, so an event
    // tells which of the two made it.
    const Target server{"wine vantrel", freeLoopbackPort(), serverFirstKey};
    const Target reference{"wine reference", freeLoopbackPort(), referenceFirstKey};
    // The Windows build's server presses the same keys as the Winelib one: the reference's
    // blocks come between theirs, and every block waits for its own events.
    const Target windowsServer{"wine vantrel PE", freeLoopbackPort(), serverFirstKey};
    const bool withWindowsServer = !programs.windowsServer.empty();
    // The hook tells SendInput's records apart; the X server's are measured by latency_x11.
    writeServerFiles(folder, server.port, 1, "sendinput");
    // A folder of its own, because the server files there carry a different port.
    const fs::path windowsFolder = folder / "windows";
    fs::create_directory(windowsFolder);
    writeServerFiles(windowsFolder, windowsServer.port, 1, "sendinput");

    // Given the collector's port, to which it reports the key events it sees. It has to run before
    // the first warm-up, which waits for such events.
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
    std::vector<const Target*> order{&server, &reference};
    // Empty unless the Windows build was given; once filled, it keeps that process until the
    // function returns.
    std::optional<WineProcess> windowsProcess;
    if (withWindowsServer) {
        windowsProcess.emplace(programs.windowsServer, std::vector<std::string>{}, windowsFolder,
                               "vantrel");
        if (!harness.warmUp(windowsServer)) {
            std::fprintf(stderr, "%s made no key event; logs in %s\n", windowsServer.name,
                         windowsFolder.c_str());
            return 1;
        }
        // The reference stands between the two servers and so gets twice the blocks of either: in
        // eight turns it has four, each server two. Its summary therefore rests on more reports.
        order = {&server, &reference, &windowsServer, &reference};
    }
    for (const double rate : blockRates) {
        // Keyed by address, so both places of the reference in the order add to one total.
        std::map<const Target*, Matching> totals;
        for (std::size_t block = 0; block < blocksPerServer * order.size(); ++block) {
            const Target* target = order[block % order.size()];
            append(totals[target], harness.runBlock(*target, rate));
        }
        // Summarised once per rate, from all of a target's blocks together, and used for both the
        // row and the ratios.
        const Summary referenceSummary = summarise(totals[&reference]);
        const Summary serverSummary = summarise(totals[&server]);
        printLatencyRow(server.name, rate, serverSummary);
        if (withWindowsServer) {
            printLatencyRow(windowsServer.name, rate, summarise(totals[&windowsServer]));
        }
        printLatencyRow(reference.name, rate, referenceSummary);
        printRatioRow("wine vantrel/reference", rate, serverSummary, referenceSummary);
        if (withWindowsServer) {
            printRatioRow("wine vantrel PE/reference", rate, summarise(totals[&windowsServer]),
                          referenceSummary);
        }
    }
    std::this_thread::sleep_for(1s);  // the last block's stragglers
    // With the Windows build running too, the wineserver's share here already covers both servers;
    // only the process share belongs to this one.
    const IdleShares idle = measureIdle(serverProcess.id());
    printNoteRow("wine idle CPU, 10 s", "vantrel " + idle.process + " of one core; wineserver " +
                                            idle.wineserver + " (" + withoutServer.wineserver +
                                            " before vantrel started)");
    if (windowsProcess) {
        const IdleShares windowsIdle = measureIdle(windowsProcess->id());
        printNoteRow("wine idle CPU, 10 s, PE", "vantrel PE " + windowsIdle.process +
                                                    " of one core; wineserver " +
                                                    windowsIdle.wineserver + " (both servers)");
    }
    // Reached only on success. The early returns leave the folder in place, since their messages
    // point to the logs in it.
    fs::remove_all(folder);
    return 0;
}

}  // namespace VTR::Bench
