#include "bench/latency/latency_vjoy.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/harness/events.h"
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

// The stand-in tells of SetBtn(value, device, button) as the byte device * 32 + button, so
// the server's device 1 and the reference's device 2 keep their buttons 1-13 apart.
constexpr std::uint8_t serverFirstButton = 1 * 32 + 1;
constexpr std::uint8_t referenceFirstButton = 2 * 32 + 1;

// A Unix path as Wine's drive Z: names it.
std::string dosPath(const fs::path& path) {
    std::string text = "Z:" + fs::absolute(path).string();
    for (char& c : text) {
        c = c == '/' ? '\\' : c;
    }
    return text;
}

}  // namespace

int measureVjoyUnderWine(const VjoyPrograms& programs) {
    const fs::path folder = makeBenchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    EventCollector events;
    const Target server{"wine vantrel, vJoy", freeLoopbackPort(), serverFirstButton};
    const Target reference{"wine reference, vJoy", freeLoopbackPort(), referenceFirstButton};
    writeJoystickServerFiles(folder, server.port);
    // Both find the stand-in on the search path, as a program finds vJoy's library there.
    ::setenv("WINEPATH", dosPath(programs.standIn).c_str(), 1);
    ::setenv("VTR_VJOY_NOTIFY", std::to_string(events.port()).c_str(), 1);
    ::setenv("VTR_VJOY_DEVICES", "2", 1);

    LoopbackSocket sender;
    const auto ready = [&](const Target& target) {
        return waitUntilReady(events, target.firstKey, [&] { sendReport(sender, target.port, 0); });
    };
    WineProcess referenceProcess(programs.reference, {std::to_string(reference.port)}, folder,
                                 "reference");
    WineProcess serverProcess(programs.server, {}, folder, "vantrel");
    for (const Target* target : {&reference, &server}) {
        if (!ready(*target)) {
            std::fprintf(stderr, "%s made no SetBtn; logs in %s\n", target->name, folder.c_str());
            return 1;
        }
        // A block not counted: a release of a button not yet pressed changes nothing and
        // calls nothing, so only from the second cycle on does every report make one SetBtn.
        runReportBlock(events, sender, target->port, target->firstKey, blockRates[0]);
    }
    for (const double rate : blockRates) {
        Matching serverTotal;
        Matching referenceTotal;
        for (std::size_t block = 0; block < 2 * blocksPerServer; ++block) {
            if (block % 2 == 0) {
                append(serverTotal,
                       runReportBlock(events, sender, server.port, server.firstKey, rate));
            } else {
                append(referenceTotal,
                       runReportBlock(events, sender, reference.port, reference.firstKey, rate));
            }
        }
        const Summary serverSummary = summarise(serverTotal);
        const Summary referenceSummary = summarise(referenceTotal);
        printLatencyRow(server.name, rate, serverSummary);
        printLatencyRow(reference.name, rate, referenceSummary);
        printRatioRow("wine vantrel/reference, vJoy", rate, serverSummary, referenceSummary);
    }
    fs::remove_all(folder);
    return 0;
}

}  // namespace VTR::Bench
