#include <poll.h>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {

// There is no message queue here: only the socket can end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    pollfd socket{static_cast<int>(readiness), POLLIN, 0};
    const bool watching = readiness != UdpEndpoint::noReadiness;
    const bool readable =
        poll(&socket, watching ? 1 : 0, limitMs) == 1 && (socket.revents & POLLIN) != 0;
    return readable ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
