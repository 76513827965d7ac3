#include "core/loop_wait_posix.h"

#include <poll.h>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

int alsoWatched = -1;

}  // namespace

void wakeAlsoOn(int descriptor) {
    alsoWatched = descriptor;
}

// There is no message queue here: only the socket and the descriptor named by wakeAlsoOn can
// end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    pollfd entries[2];
    nfds_t count = 0;
    if (readiness != UdpEndpoint::noReadiness) {
        entries[count++] = {static_cast<int>(readiness), POLLIN, 0};
    }
    const nfds_t socketCount = count;
    if (alsoWatched != -1) {
        entries[count++] = {alsoWatched, POLLIN, 0};
    }
    if (poll(entries, count, limitMs) <= 0) {
        return WakeCause::other;
    }
    const bool datagram = socketCount == 1 && (entries[0].revents & POLLIN) != 0;
    const bool watched = count > socketCount && entries[socketCount].revents != 0;
    return datagram && !watched ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
