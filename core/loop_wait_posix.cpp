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

// Kept from one wait to the next, so that a wait allocates nothing once the sources are known:
// the time between the socket becoming readable and the key going out is spent here.
struct WaitLists {
    std::vector<WakeSource*> sources;  // a copy, since a source may add or remove sources
    std::vector<WakeWatch> watches;
    // Entry 0 is the socket, entry 1 the handoff, either a negative descriptor that poll skips;
    // the sources' follow.
    std::vector<pollfd> entries;
};
WaitLists lists;
constexpr std::size_t ownEntries = 2;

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
        const bool ready = wait.entries[i + ownEntries].revents != 0 ||
                           (timedOut && wait.watches[i].timeoutMs >= 0);
        const auto& current = wakeSources();
        if (ready && std::find(current.begin(), current.end(), wait.sources[i]) != current.end()) {
            wait.sources[i]->ready();
        }
    }
}

}  // namespace

void setHandoffReadiness(std::intptr_t readiness) {
    handoffReadiness = readiness;
}

// There is no message queue here: the socket, the handoff and the wake sources end the wait.
WakeCause waitForWork(std::intptr_t readiness, bool, int limitMs) {
    std::array<pollfd, ownEntries> own{{{static_cast<int>(readiness), POLLIN, 0},
                                        {static_cast<int>(handoffReadiness), POLLIN, 0}}};
    if (wakeSources().empty()) {
        const bool readable = poll(own.data(), own.size(), limitMs) > 0 &&
                              ((own[0].revents | own[1].revents) & POLLIN) != 0;
        return readable ? WakeCause::datagram : WakeCause::other;
    }
    lists.sources = wakeSources();
    lists.watches.clear();
    lists.entries.assign(own.begin(), own.end());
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
    const bool datagram = ((lists.entries[0].revents | lists.entries[1].revents) & POLLIN) != 0;
    const bool anySource = std::any_of(lists.entries.begin() + ownEntries, lists.entries.end(),
                                       [](const pollfd& entry) { return entry.revents != 0; });
    runReady(lists, result == 0);
    return datagram && !anySource ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
