/*
 * Pools a server's blocks and prints a keys row, an echo row and a note on the sender. addBlock
 * has to run for each block before printServerRows summarises the pool.
 */
#include "bench/handhelds_rows.h"

#include <cstdio>

#include "bench/latency_table.h"

namespace VTR::Bench {

void addBlock(ServerTotals& totals, const BlockFigures& block,
              const std::vector<KeyEvent>& events) {
    append(totals.keys, matchEvents(block.reportsSent, events));
    append(totals.echoes, block.echoes);
    Matching lateness;
    lateness.latencies = block.sendLateness;
    // As many reports as samples, so that no slot counts as lost.
    lateness.reports = block.sendLateness.size();
    append(totals.sendLateness, lateness);
}

void printServerRows(const std::string& name, std::size_t handhelds, const ServerTotals& totals) {
    // Reports and echoes together: 16 handhelds give 960 a second, and both rows carry that
    // figure.
    const double rate = static_cast<double>(handhelds) * reportsPerHandheld;
    const std::string prefix = name + " " + std::to_string(handhelds);
    printLatencyRow(prefix + " keys", rate, summarise(totals.keys));
    printLatencyRow(prefix + " echo", rate, summarise(totals.echoes));
    const Summary late = summarise(totals.sendLateness);
    char note[96];
    std::snprintf(note, sizeof note, "sender late on its slots: p50 %.0f, p99 %.0f, max %.0f us",
                  late.p50, late.p99, late.max);
    printNoteRow("", note);
}

}  // namespace VTR::Bench
