#pragma once

#include <cstdint>

namespace VTR {

// Nothing the loop does is timed: a datagram, a window message or a handler's change is what
// moves it on. The bound only caps how long a wake-up the platform failed to deliver could
// hold the loop; 100 ms stays under what a user notices and costs ten wake-ups a second idle.
inline constexpr int loopWaitLimitMs = 100;

// The main loop's pause between a datagram and the next window message: returns as soon as a
// datagram can be read on readiness (UdpEndpoint::readiness; UdpEndpoint::noReadiness for
// none) or, when messages is true, a window message is waiting, and after loopWaitLimitMs.
void waitForWork(std::intptr_t readiness, bool messages);

}  // namespace VTR
