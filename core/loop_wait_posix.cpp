#include <poll.h>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {

// There is no message queue here: only the socket can end the wait.
void waitForWork(std::intptr_t readiness, bool, int limitMs) {
    pollfd socket{static_cast<int>(readiness), POLLIN, 0};
    const bool watching = readiness != UdpEndpoint::noReadiness;
    poll(&socket, watching ? 1 : 0, limitMs);
}

}  // namespace VTR
