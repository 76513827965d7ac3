#pragma once

namespace VTR::Bench {

// The main loop in this process over POSIX sockets, with a recording injector stamping each
// record: latency at 100 and 1,000 reports a second, the highest rate sustained with nothing
// lost and the order kept, and CPU time while idle; prints table rows. 0 on success.
int measureNative();

}  // namespace VTR::Bench
