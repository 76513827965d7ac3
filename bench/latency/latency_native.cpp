/*
 * Times reports from a loopback datagram to the recorded event, with the main loop running on the
 * calling thread. A sender thread paces the datagrams and notes when each one leaves; the send
 * times are then matched with the injector's events and summarised into a table row. Fixed rates
 * come first, then a climb through rising rates, then the idle CPU. The runs share one endpoint
 * and one event list, so each run resets both before it sends.
 */
#include "bench/latency/latency_native.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness/in_process.h"
#include "bench/harness/pacer.h"
#include "bench/harness/recording_injector.h"
#include "bench/harness/report.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"
#include "bench/latency/idle_loop.h"
#include "core/main_loop.h"
#include "input/input_injector.h"
#include "net/udp_endpoint.h"

namespace VTR::Bench {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t latencyReports = 2000;
constexpr double latencyRates[] = {100, 1000};
// Each rate runs for a second at least; it is sustained when every report became its key
// event, in order, none later than sustainedLatencyLimit (so no queue was building up).
constexpr double trialRates[] = {500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};
constexpr double sustainedLatencyLimit = 10000;  // microseconds
constexpr auto lateLimit = 1s;
constexpr auto idleSpan = 10s;

// Sends count reports at rate from another thread while this one runs the loop.
Matching runReports(RecordingInjector& injector, double rate, std::size_t count) {
    endpoint->reopen();  // drops whatever an earlier run left queued
    injector.events.clear();
    injector.events.reserve(count);
    // Sized up front and filled by the sender thread; read here only after the join, so it needs
    // no lock.
    std::vector<Clock::time_point> sent(count);
    const Pacer pacer(rate, Clock::now() + 2ms);
    const std::uint16_t port = endpoint->getPort();
    std::thread sender([&] {
        const LoopbackSocket socket;
        for (std::size_t i = 0; i < count; ++i) {
            const ReportBytes bytes = reportFor(i);
            sent[i] = pacer.waitFor(i);
            socket.sendTo(port, bytes.data(), bytes.size());
        }
    });
    // A lost report would keep the event count short for good, so the loop gives up one second
    // after the last slot: about 3 s in for 2,000 reports at 1,000/s.
    const Clock::time_point limit = pacer.due(count) + lateLimit;
    while (injector.events.size() < count && Clock::now() < limit) {
        runOnce();
    }
    sender.join();
    return matchEvents(sent, injector.events);
}

bool isSustained(const Summary& summary) {
    return summary.lost == 0 && summary.inOrder && summary.max <= sustainedLatencyLimit;
}

void measureSustainedRate(RecordingInjector& injector) {
    double best = 0;
    Summary bestSummary;
    for (const double rate : trialRates) {
        // 500/s sends 2,000 reports over 4 s, 5,000/s sends 5,000 over 1 s.
        const auto count = std::max(latencyReports, static_cast<std::size_t>(rate));
        const Summary summary = summarise(runReports(injector, rate, count));
        // The first failing rate ends the climb. The row then carries the last rate that passed,
        // or 0 with an empty summary if 500/s already fails.
        if (!isSustained(summary)) {
            char note[128];
            std::snprintf(note, sizeof note, "next rate %.0f/s: lost %zu, max %.0f us%s", rate,
                          summary.lost, summary.max, summary.inOrder ? "" : ", order broken");
            printLatencyRow("native sustained", best, bestSummary);
            printNoteRow("", note);
            return;
        }
        best = rate;
        bestSummary = summary;
    }
    printLatencyRow("native sustained", best, bestSummary);
    printNoteRow("", "every rate tried was sustained");
}

}  // namespace

int measureNative() {
    InProcessServer server;
    if (!server.started()) {
        return 1;
    }
    for (const double rate : latencyRates) {
        printLatencyRow("native loop", rate,
                        summarise(runReports(server.injector, rate, latencyReports)));
    }
    measureSustainedRate(server.injector);
    endpoint->reopen();
    printIdleLoopRow("native idle CPU, 10 s", CLOCK_THREAD_CPUTIME_ID, idleSpan);
    return 0;
}

}  // namespace VTR::Bench
