#pragma once

namespace VTR::Bench {

// The loop in this process injecting through libei into an EIS server of the benchmark's own,
// beside a reference that blocks in recvfrom and sends the same key event through libei; both
// servers' events stamped as the EIS server receives them. Prints table rows; 0 on success.
int measureThroughLibei();

}  // namespace VTR::Bench
