#pragma once

#include "bench/harness/wine_programs.h"

namespace VTR::Bench {

// Datagram-to-injection latency of the server, of the Windows build's server when given, and
// of the reference server, interleaved in blocks at 100 and 1,000 reports a second, then the
// servers' idle CPU; prints table rows.
// Runs inside a Wine session (WINEPREFIX, DISPLAY); 0 on success, 1 when a program failed.
int measureUnderWine(const WinePrograms& programs);

}  // namespace VTR::Bench
