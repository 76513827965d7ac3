#pragma once

#include <cstdint>

namespace VTR {

// Nothing the loop does is timed: a datagram or a window message ends the wait, and what a
// handler changes is seen at the start of the next step. The bound only caps how long a
// wake-up the platform failed to deliver could hold the loop; a quarter second keeps that
// short, and four wake-ups a second keep the idle server well below 0.1% of a core (Wine).
inline constexpr int loopWaitLimitMs = 250;

// What ended a wait: a datagram alone, or anything else (a window message, the bound, a
// failed wait), after which the message queue may hold something.
enum class WakeCause { datagram, other };

// The main loop's pause at the end of a step: returns as soon as a datagram can be read on
// readiness (UdpEndpoint::readiness; UdpEndpoint::noReadiness for none) or, when messages is
// true, a window message is waiting, and after limitMs (0 to loopWaitLimitMs) at the latest.
WakeCause waitForWork(std::intptr_t readiness, bool messages, int limitMs = loopWaitLimitMs);

// A second readiness every wait watches as it watches the endpoint's: the signal another
// thread raises when it has handed the loop datagrams (the web server's). -1 for none.
void setHandoffReadiness(std::intptr_t readiness);

}  // namespace VTR
