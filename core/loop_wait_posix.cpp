#include <poll.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/loop_wait.h"
#include "core/wake_sources.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

std::intptr_t handoffReadiness = UdpEndpoint::noReadiness;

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
        const bool ready = entries[i + 2].revents != 0 || (timedOut && watches[i].timeoutMs >= 0);
        const auto& current = wakeSources();
        if (ready && std::find(current.begin(), current.end(), sources[i]) != current.end()) {
            sources[i]->ready();
        }
    }
}

}  // namespace

void setHandoffReadiness(std::intptr_t readiness) {
    handoffReadiness = readiness;
}

// There is no message queue here: the socket, the handoff and the wake sources end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    const std::vector<WakeSource*> sources = wakeSources();
    // Entry 0 is the socket, entry 1 the handoff, either a negative descriptor that poll skips.
    std::array<pollfd, 2> own{{{static_cast<int>(readiness), POLLIN, 0},
                               {static_cast<int>(handoffReadiness), POLLIN, 0}}};
    if (sources.empty()) {
        const bool readable = poll(own.data(), own.size(), limitMs) > 0 &&
                              ((own[0].revents | own[1].revents) & POLLIN) != 0;
        return readable ? WakeCause::datagram : WakeCause::other;
    }
    std::vector<pollfd> entries(own.begin(), own.end());
    std::vector<WakeWatch> watches;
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
    const bool anySource = std::any_of(entries.begin() + 2, entries.end(),
                                       [](const pollfd& entry) { return entry.revents != 0; });
    const bool datagram = ((entries[0].revents | entries[1].revents) & POLLIN) != 0;
    return datagram && !anySource ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
