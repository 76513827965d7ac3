#include <poll.h>

#include <algorithm>
#include <vector>

#include "core/loop_wait.h"
#include "core/wake_sources.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

// The soonest of limitMs and the sources' own time-outs.
int boundedBy(int limitMs, const std::vector<WakeWatch>& watches) {
    for (const WakeWatch& watch : watches) {
        if (watch.timeoutMs >= 0) {
            limitMs = std::min(limitMs, watch.timeoutMs);
        }
    }
    return limitMs;
}

// Runs the sources whose descriptor is ready or whose time is up, from a copy, since one may
// add or remove sources.
void runReady(const std::vector<WakeSource*>& sources, const std::vector<WakeWatch>& watches,
              const std::vector<pollfd>& entries, bool timedOut) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const bool ready = entries[i + 1].revents != 0 || (timedOut && watches[i].timeoutMs >= 0);
        const auto& current = wakeSources();
        if (ready && std::find(current.begin(), current.end(), sources[i]) != current.end()) {
            sources[i]->ready();
        }
    }
}

}  // namespace

// There is no message queue here: the socket and the wake sources end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    const std::vector<WakeSource*> sources = wakeSources();
    if (sources.empty()) {
        pollfd socket{static_cast<int>(readiness), POLLIN, 0};
        const bool watching = readiness != UdpEndpoint::noReadiness;
        const bool readable =
            poll(&socket, watching ? 1 : 0, limitMs) == 1 && (socket.revents & POLLIN) != 0;
        return readable ? WakeCause::datagram : WakeCause::other;
    }
    std::vector<WakeWatch> watches;
    // Entry 0 is the socket, or a negative descriptor that poll skips.
    std::vector<pollfd> entries{{static_cast<int>(readiness), POLLIN, 0}};
    for (WakeSource* source : sources) {
        watches.push_back(source->watch());
        const WakeWatch& watch = watches.back();
        const short events = watch.writable ? POLLIN | POLLOUT : POLLIN;
        entries.push_back({watch.descriptor, events, 0});
    }
    const int result = poll(entries.data(), entries.size(), boundedBy(limitMs, watches));
    if (result < 0) {
        return WakeCause::other;
    }
    runReady(sources, watches, entries, result == 0);
    const bool anySource = std::any_of(entries.begin() + 1, entries.end(),
                                       [](const pollfd& entry) { return entry.revents != 0; });
    const bool datagram = (entries[0].revents & POLLIN) != 0;
    return datagram && !anySource ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
