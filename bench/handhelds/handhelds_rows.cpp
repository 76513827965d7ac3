/*
 * Pools the figures of a server's blocks and prints them as table rows. addBlock runs once per
 * block, and the print functions summarise the pool afterwards, so a percentile covers all blocks
 * at once and is not a mean of block percentiles.
 */
#include "bench/handhelds/handhelds_rows.h"

#include <cstdio>

#include "bench/harness/table.h"

namespace VTR::Bench {

void addBlock(ServerTotals& totals, const BlockFigures& block,
              const std::vector<KeyEvent>& events) {
    append(totals.keys, matchEvents(block.reportsSent, events));
    append(totals.echoes, block.echoes);
    Matching lateness;
    lateness.latencies = block.sendLateness;
    // Equal to the number of samples, so that no slot counts as lost.
    lateness.reports = block.sendLateness.size();
    append(totals.sendLateness, lateness);
}

namespace {

// "native", 16 and "mix" give "native 16 mix"; an empty label leaves "native 16".
std::string prefixOf(const std::string& name, std::size_t handhelds, const std::string& label) {
    return name + " " + std::to_string(handhelds) + (label.empty() ? "" : " " + label);
}

// 16 handhelds give 960 a second. This counts reports and echoes together, even on a row for keys
// alone.
double rateOf(std::size_t handhelds) {
    return static_cast<double>(handhelds) * reportsPerHandheld;
}

}  // namespace

void printServerRows(const std::string& name, std::size_t handhelds, const std::string& label,
                     const ServerTotals& totals) {
    const std::string prefix = prefixOf(name, handhelds, label);
    // Echoes alone send no reports, so there would be no key latencies to show.
    if (totals.keys.reports > 0) {
        printLatencyRow(prefix + " keys", rateOf(handhelds), summarise(totals.keys));
    }
    printLatencyRow(prefix + " echo", rateOf(handhelds), summarise(totals.echoes));
    const Summary late = summarise(totals.sendLateness);
    char note[96];
    std::snprintf(note, sizeof note, "sender late on its slots: p50 %.0f, p99 %.0f, max %.0f us",
                  late.p50, late.p99, late.max);
    printNoteRow("", note);
}

void printRatioRows(const std::string& name, std::size_t handhelds, const std::string& label,
                    const ServerTotals& server, const ServerTotals& reference) {
    const std::string prefix = prefixOf(name, handhelds, label);
    // Both servers get the same mix, so the server's count answers for the reference too.
    if (server.keys.reports > 0) {
        printRatioRow(prefix + " keys", rateOf(handhelds), summarise(server.keys),
                      summarise(reference.keys));
    }
    printRatioRow(prefix + " echo", rateOf(handhelds), summarise(server.echoes),
                  summarise(reference.echoes));
}

}  // namespace VTR::Bench
