/*
 * Runs two servers under Wine, loads them in alternating blocks and prints each one's figures and
 * their ratio. An observer program sends the key events to one EventCollector, and each server's
 * first key tells whose they are. The order matters: the settings are written before the servers
 * start, both must answer a probe before anything is measured, and the idle CPU is read before and
 * after the load. CPU time and thread placement are taken around each block.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "bench/handhelds/handhelds.h"
#include "bench/handhelds/handhelds_load.h"
#include "bench/handhelds/handhelds_mixes.h"
#include "bench/handhelds/handhelds_rows.h"
#include "bench/handhelds/thread_placement.h"
#include "bench/harness/cpu.h"
#include "bench/harness/events.h"
#include "bench/harness/process.h"
#include "bench/harness/report.h"
#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Blocks alternate between the two servers, so both meet the same state of the machine.
constexpr int blocksPerServer = 3;
constexpr auto blockSpan = 1000ms;
constexpr auto idleSpan = 10s;

// CPU that the server and the prefix's wineserver used over a server's blocks, and their span:
// a wineserver near a whole core is the bound for every program of the prefix.
struct BusyShares {
    std::chrono::nanoseconds server{};
    std::chrono::nanoseconds wineserver{};
    Clock::duration span{};
    std::string together;  // per block, how often the server ran on the wineserver's CPU
};

// 1.5 s of CPU over three blocks of 1 s shows as 50%. Time is summed over threads, so a process
// may pass 100%. The span must not be zero, so at least one block has to be added first.
std::string busyNote(const BusyShares& busy) {
    const double span = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(busy.span).count());
    char note[96];
    std::snprintf(note, sizeof note, "CPU over its blocks: server %.0f%%, wineserver %.0f%%",
                  100 * static_cast<double>(busy.server.count()) / span,
                  100 * static_cast<double>(busy.wineserver.count()) / span);
    return note;
}

// A negative share is the mark for no sample; 0.25 gives "25%".
std::string percentOrDash(double share) {
    if (share < 0) {
        return "-";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

// Lines of the server's error stream that tell how much receive queue it was granted.
std::string receiveBufferLines(const fs::path& log) {
    std::ifstream in(log);
    std::string lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find("receive buffer") != std::string::npos ||
            line.find("SO_RCVBUF") != std::string::npos) {
            // Joined with "; " because they all go into one note row.
            lines += (lines.empty() ? "" : "; ") + line;
        }
    }
    return lines.empty() ? "granted in full" : lines;
}

// Blocks the caller for idleSpan. 1 ms of CPU in 10 s gives "0.010%".
std::string idleShare(pid_t process) {
    const auto before = processCpuTime(process);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(idleSpan);
    // The measured span is used, since a sleep may overrun.
    const std::chrono::duration<double> span = Clock::now() - start;
    const std::chrono::duration<double> used = processCpuTime(process) - before;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%%", 100 * used / span);
    return text;
}

}  // namespace

int measureHandheldsUnderWine(const WinePrograms& programs,
                              const std::vector<std::size_t>& counts) {
    const fs::path folder = makeBenchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    // Made before the observer, which is given its port on the command line.
    EventCollector events;
    // The index here, 0 for vantrel and 1 for the reference, is the same in servers, totals and
    // busy below.
    const Target targets[] = {{"wine vantrel", freeLoopbackPort(), serverFirstKey},
                              {"wine reference", freeLoopbackPort(), referenceFirstKey}};
    // The hook tells SendInput's records apart; the X server's are measured by latency_x11.
    writeServerFiles(folder, targets[0].port, 256, "sendinput");
    // The server's window shows first; then the observer takes the focus, as a game would.
    WineProcess server(programs.server, {}, folder, "vantrel");
    WineProcess reference(programs.reference, {std::to_string(targets[1].port)}, folder,
                          "reference");
    // A fixed wait for the windows; whether the servers really respond is checked by
    // waitUntilReady below.
    std::this_thread::sleep_for(3s);
    WineProcess observer(programs.observer, {std::to_string(events.port()), "--focus"}, folder,
                         "observer");
    const LoopbackSocket probe;
    for (const Target& target : targets) {
        const ReportBytes bytes = reportFor(0);
        // The probe is sent again and again, so a server that isn't listening yet just misses the
        // first ones.
        if (!waitUntilReady(events, target.firstKey,
                            [&] { probe.sendTo(target.port, bytes.data(), bytes.size()); })) {
            std::fprintf(stderr, "%s made no key event; logs in %s\n", target.name, folder.c_str());
            // The folder stays here, as the message points to the logs in it.
            return 1;
        }
    }
    // Taken after the probe but before any handheld exists, so it shows the server at rest.
    const std::string idleBefore = idleShare(server.id());
    const char* prefix = std::getenv("WINEPREFIX");
    // With -1 the placement is not sampled and shows as "-", and the wineserver's CPU time reads
    // as zero since /proc has no such process.
    const pid_t wineserver = prefix == nullptr ? -1 : wineserverOf(prefix);
    const pid_t servers[] = {server.id(), reference.id()};
    for (const std::size_t count : counts) {
        const Handhelds handhelds(count);
        for (const Target& target : targets) {
            handhelds.greet(target.port);
        }
        // Lets the greeting's key events arrive before the first block notes its start.
        std::this_thread::sleep_for(1s);
        for (const MixRun& run : mixes) {
            ServerTotals totals[2];
            BusyShares busy[2];
            for (int block = 0; block < 2 * blocksPerServer; ++block) {
                // Even blocks go to vantrel and odd ones to the reference, three each.
                const Target& target = targets[block % 2];
                // A position in the list shared by both servers; since then filters by key.
                const std::size_t start = events.count();
                const auto serverBefore = processCpuTime(servers[block % 2]);
                const auto wineserverBefore = processCpuTime(wineserver);
                const Clock::time_point begun = Clock::now();
                // Constructing it starts a sampling thread, so it is made anew for each block,
                // only when there is a wineserver, and joined at the end of the pass.
                std::optional<PlacementSampler> placement;
                if (wineserver != -1) {
                    placement.emplace(servers[block % 2], wineserver);
                }
                // The servers are processes of their own, so this thread has no loop to turn and
                // merely sleeps; the 1 ms also sets how often the end of the block is checked.
                const BlockFigures figures = handhelds.runBlock(
                    target.port, run.mix, blockSpan, [] { std::this_thread::sleep_for(1ms); },
                    [&] { return events.since(start, target.firstKey).size(); });
                std::string& together = busy[block % 2].together;
                // The sampler is still running here, which its atomic counters allow.
                together += (together.empty() ? "" : ", ") +
                            percentOrDash(placement ? placement->sharedShare() : -1);
                // Includes the wait for late replies after the last send, as the CPU times do, so
                // share and span cover the same stretch.
                busy[block % 2].span += Clock::now() - begun;
                busy[block % 2].server += processCpuTime(servers[block % 2]) - serverBefore;
                busy[block % 2].wineserver += processCpuTime(wineserver) - wineserverBefore;
                addBlock(totals[block % 2], figures, events.since(start, target.firstKey));
            }
            for (int t = 0; t < 2; ++t) {
                printServerRows(targets[t].name, count, run.label, totals[t]);
                printNoteRow("", busyNote(busy[t]));
                printNoteRow("", "on the wineserver's CPU, each block: " + busy[t].together);
            }
            // totals[0] is vantrel's and totals[1] the reference's, so the ratio is vantrel to
            // reference.
            printRatioRows("vantrel/ref", count, run.label, totals[0], totals[1]);
        }
    }
    std::this_thread::sleep_for(1s);  // the last block's stragglers
    printNoteRow("wine idle CPU, 10 s", "vantrel " + idleBefore + " before the load, " +
                                            idleShare(server.id()) + " after");
    // The log lies in the folder that is removed next, so it has to be read first.
    printNoteRow("wine receive buffer", receiveBufferLines(folder / "vantrel.log"));
    fs::remove_all(folder);
    return 0;
}

}  // namespace VTR::Bench
