#include <poll.h>

#include <algorithm>
#include <vector>

#include "core/loop_wait.h"
#include "core/wake_sources.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

// Kept from one wait to the next, so that a wait allocates nothing once the sources are known:
// the time between the socket becoming readable and the key going out is spent here.
struct WaitLists {
    std::vector<WakeSource*> sources;  // a copy, since a source may add or remove sources
    std::vector<WakeWatch> watches;
    std::vector<pollfd> entries;  // entry 0 is the socket, or a negative descriptor poll skips
};
WaitLists lists;

// The soonest of limitMs and the sources' own time-outs.
int boundedBy(int limitMs, const std::vector<WakeWatch>& watches) {
    for (const WakeWatch& watch : watches) {
        if (watch.timeoutMs >= 0) {
            limitMs = std::min(limitMs, watch.timeoutMs);
        }
    }
    return limitMs;
}

// Runs the sources whose descriptor is ready or whose time is up, from the copy.
void runReady(const WaitLists& wait, bool timedOut) {
    for (std::size_t i = 0; i < wait.sources.size(); ++i) {
        const bool ready =
            wait.entries[i + 1].revents != 0 || (timedOut && wait.watches[i].timeoutMs >= 0);
        const auto& current = wakeSources();
        if (ready && std::find(current.begin(), current.end(), wait.sources[i]) != current.end()) {
            wait.sources[i]->ready();
        }
    }
}

}  // namespace

// There is no message queue here: the socket and the wake sources end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    if (wakeSources().empty()) {
        pollfd socket{static_cast<int>(readiness), POLLIN, 0};
        const bool watching = readiness != UdpEndpoint::noReadiness;
        const bool readable =
            poll(&socket, watching ? 1 : 0, limitMs) == 1 && (socket.revents & POLLIN) != 0;
        return readable ? WakeCause::datagram : WakeCause::other;
    }
    lists.sources = wakeSources();
    lists.watches.clear();
    lists.entries.assign(1, {static_cast<int>(readiness), POLLIN, 0});
    for (WakeSource* source : lists.sources) {
        const WakeWatch& watch = lists.watches.emplace_back(source->watch());
        const short events = watch.writable ? POLLIN | POLLOUT : POLLIN;
        lists.entries.push_back({watch.descriptor, events, 0});
    }
    const int result =
        poll(lists.entries.data(), lists.entries.size(), boundedBy(limitMs, lists.watches));
    if (result < 0) {
        return WakeCause::other;
    }
    const bool datagram = (lists.entries[0].revents & POLLIN) != 0;
    const bool anySource = std::any_of(lists.entries.begin() + 1, lists.entries.end(),
                                       [](const pollfd& entry) { return entry.revents != 0; });
    runReady(lists, result == 0);
    return datagram && !anySource ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
