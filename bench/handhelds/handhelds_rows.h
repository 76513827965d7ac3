#pragma once

#include <cstddef>
#include <string>

#include "bench/handhelds/handhelds_load.h"
#include "bench/harness/stats.h"

namespace VTR::Bench {

// The figures of one server over all its blocks at one handheld count.
struct ServerTotals {
    Matching keys;
    Matching echoes;
    Matching sendLateness;
};

// Adds a block: its key events matched to its reports, its echoes, the sender's lateness.
void addBlock(ServerTotals& totals, const BlockFigures& block, const std::vector<KeyEvent>& events);

// Rows "NAME N keys" (when there were reports) and "NAME N echo" at the block's datagram
// rate, and a note on the sender; label tells the mix apart.
void printServerRows(const std::string& name, std::size_t handhelds, const std::string& label,
                     const ServerTotals& totals);
// The same rows as ratios of server to reference.
void printRatioRows(const std::string& name, std::size_t handhelds, const std::string& label,
                    const ServerTotals& server, const ServerTotals& reference);

}  // namespace VTR::Bench
