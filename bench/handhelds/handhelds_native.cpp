/*
 * Measures the server loop inside this process: the block's sender thread feeds its port while
 * this thread turns the loop through runOnce, passed to runBlock as meanwhile. The injector's
 * event list grows over the whole run, so each block remembers the index at which it began.
 */
#include <cstdio>

#include "bench/handhelds/handhelds.h"
#include "bench/handhelds/handhelds_load.h"
#include "bench/handhelds/handhelds_mixes.h"
#include "bench/handhelds/handhelds_rows.h"
#include "bench/harness/in_process.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"

namespace VTR::Bench {
namespace {

using namespace std::chrono_literals;

constexpr int blocks = 3;
constexpr auto blockSpan = 1000ms;

// Runs the loop until count more key events were injected, at most two seconds.
void runUntilInjected(const RecordingInjector& injector, std::size_t count) {
    // Counts from the present size, as events of earlier handheld counts are still in the list.
    const std::size_t target = injector.events.size() + count;
    const Clock::time_point limit = Clock::now() + 2s;
    while (injector.events.size() < target && Clock::now() < limit) {
        runOnce();
    }
}

}  // namespace

int measureHandheldsNative(const std::vector<std::size_t>& counts) {
    InProcessServer server(256);
    if (!server.started()) {
        return 1;
    }
    const RecordingInjector& injector = server.injector;
    const std::uint16_t port = endpoint->getPort();
    for (const std::size_t count : counts) {
        const Handhelds handhelds(count);
        handhelds.greet(port);
        // The greeting's key events must be in before a block notes its start, or they would count
        // as answers to its reports.
        runUntilInjected(injector, count);
        for (const MixRun& run : mixes) {
            ServerTotals totals;
            for (int block = 0; block < blocks; ++block) {
                // An index stays valid when the list grows and moves; an iterator might not.
                const std::size_t start = injector.events.size();
                const BlockFigures figures = handhelds.runBlock(
                    port, run.mix, blockSpan, [] { runOnce(); },
                    [&] { return injector.events.size() - start; });
                addBlock(totals, figures,
                         {injector.events.begin() + static_cast<std::ptrdiff_t>(start),
                          injector.events.end()});
            }
            printServerRows("native", count, run.label, totals);
        }
    }
    return 0;
}

}  // namespace VTR::Bench
