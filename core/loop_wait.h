#pragma once

namespace VTR {

// The main loop's pause between a datagram and the next window message.
void waitForWork();

}  // namespace VTR
