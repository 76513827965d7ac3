#include "bench/harness/stats.h"

#include <algorithm>
#include <cmath>

#include "bench/harness/report.h"

namespace VTR::Bench {
namespace {

// Nearest rank: the smallest value with at least the share p of all values at or below it.
double percentile(const std::vector<double>& sorted, double p) {
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

Matching matchEvents(const std::vector<Clock::time_point>& sent,
                     const std::vector<KeyEvent>& events) {
    Matching matching;
    matching.reports = sent.size();
    std::size_t next = 0;
    for (const KeyEvent& event : events) {
        if (event.keyIndex < 0) {
            continue;
        }
        std::size_t report = next;
        while (report < sent.size() &&
               report % keysPerServer != static_cast<std::size_t>(event.keyIndex)) {
            ++report;
        }
        if (report == sent.size()) {
            matching.inOrder = false;  // an event no report of the run is waiting for
            continue;
        }
        if (report != next) {
            matching.inOrder = false;
        }
        const std::chrono::duration<double, std::micro> latency = event.time - sent[report];
        matching.latencies.push_back(latency.count());
        next = report + 1;
    }
    return matching;
}

void append(Matching& total, const Matching& run) {
    total.latencies.insert(total.latencies.end(), run.latencies.begin(), run.latencies.end());
    total.reports += run.reports;
    total.inOrder = total.inOrder && run.inOrder;
}

Summary summarise(const Matching& matching) {
    Summary summary;
    summary.reports = matching.reports;
    summary.lost = matching.reports - std::min(matching.reports, matching.latencies.size());
    summary.inOrder = matching.inOrder;
    if (matching.latencies.empty()) {
        return summary;
    }
    std::vector<double> sorted = matching.latencies;
    std::sort(sorted.begin(), sorted.end());
    summary.p50 = percentile(sorted, 0.50);
    summary.p99 = percentile(sorted, 0.99);
    summary.max = sorted.back();
    return summary;
}

}  // namespace VTR::Bench
