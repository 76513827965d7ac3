/*
 * Sends paced load from one loopback socket per handheld and gathers what comes back.
 * Handhelds::runBlock first replays the slot plan to count the echoes, then a sender thread sends
 * each slot when it is due, a collector thread stamps the replies, and the calling thread runs
 * meanwhile. The echo number ties the two sides together: it indexes both the send times and the
 * reply times. Those vectors are filled without locks, so both threads must be joined before the
 * caller reads them.
 */
#include "bench/handhelds/handhelds_load.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "bench/harness/pacer.h"
#include "bench/harness/report.h"

namespace VTR::Bench {
namespace {

using namespace std::chrono_literals;

constexpr auto lateLimit = 1s;  // what is not in this long after the last send is lost

// Slot i belongs to handheld i mod N; in the mix, whole rounds alternate between reports and
// echoes.
struct Slot {
    std::size_t handheld;
    bool echo;
};

// With 16 handhelds in the mix, slots 0 to 15 are reports and 16 to 31 echoes, so slot 20 is an
// echo from handheld 4. The number of handhelds must not be zero.
Slot slotOf(std::size_t slot, std::size_t handhelds, Mix mix) {
    return {slot % handhelds, mix == Mix::echoesOnly || (slot / handhelds) % 2 == 1};
}

// Byte 1 holds the index in eight bits, so handheld 256 would send the same number as handheld 0.
ReportBytes reportOf(std::size_t handheld, std::size_t report) {
    ReportBytes bytes = reportFor(report);
    bytes[1] = static_cast<std::uint8_t>(handheld);
    return bytes;
}

// The number goes into bytes 1 to 4 in host byte order, and EchoCollector::take copies it back the
// same way, so neither side converts it.
ReportBytes echoOf(std::size_t echo) {
    ReportBytes bytes{};
    bytes[0] = 0xFF;
    const auto number = static_cast<std::uint32_t>(echo);
    std::memcpy(&bytes[1], &number, sizeof number);
    return bytes;
}

// Stamps the echo replies that reach any of the handhelds, by echo number, until stopped.
class EchoCollector {
public:
    EchoCollector(const std::vector<std::unique_ptr<LoopbackSocket>>& sockets, std::size_t echoes)
        : replies(echoes) {
        for (const auto& socket : sockets) {
            watched.push_back({socket->descriptor(), POLLIN, 0});
        }
        // Started last, once watched and replies have their final size; the thread uses both
        // without a lock.
        thread = std::thread([this] { collect(); });
    }
    ~EchoCollector() { stop(); }
    EchoCollector(const EchoCollector&) = delete;
    EchoCollector& operator=(const EchoCollector&) = delete;

    // The atomic count may be read during the run, when replies may not.
    std::size_t count() const { return received; }
    // The round trips stamped; call after stop.
    std::vector<Clock::time_point> stop() {
        stopping = true;
        // The destructor calls stop again after runBlock already has; joining a thread twice would
        // throw.
        if (thread.joinable()) {
            thread.join();
        }
        return replies;
    }

private:
    void collect() {
        while (!stopping) {
            // A timeout and an error both lead back to the stopping check, so stop waits about 20
            // ms at worst.
            if (::poll(watched.data(), watched.size(), 20) <= 0) {
                continue;
            }
            // One stamp for the whole wakeup, taken before any read, so the last socket's reply
            // isn't charged for reading the others.
            const Clock::time_point arrival = Clock::now();
            for (const pollfd& entry : watched) {
                if ((entry.revents & POLLIN) != 0) {
                    // Takes one datagram per socket and pass; if more are queued, the next poll
                    // returns at once.
                    take(entry.fd, arrival);
                }
            }
        }
    }

    // Layout replies and anything else that is not one of this block's echoes are skipped.
    void take(int fd, Clock::time_point arrival) {
        std::uint8_t bytes[64];
        // With nothing to read this gives -1 instead of blocking, and the length check drops it.
        const ssize_t length = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (length != reportSize || bytes[0] != 0xFF) {
            return;
        }
        std::uint32_t number = 0;
        std::memcpy(&number, &bytes[1], sizeof number);
        // An empty time point means no reply yet, so a duplicate keeps the first arrival and is
        // counted once.
        if (number < replies.size() && replies[number] == Clock::time_point{}) {
            replies[number] = arrival;
            ++received;
        }
    }

    std::vector<pollfd> watched;
    std::vector<Clock::time_point> replies;  // written only by the thread until stop
    std::atomic<std::size_t> received = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace

Handhelds::Handhelds(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        sockets.push_back(std::make_unique<LoopbackSocket>());
    }
}

void Handhelds::greet(std::uint16_t port) const {
    for (std::size_t h = 0; h < sockets.size(); ++h) {
        const ReportBytes bytes = reportOf(h, 0);
        sockets[h]->sendTo(port, bytes.data(), bytes.size());
        std::this_thread::sleep_for(1ms);
    }
}

BlockFigures Handhelds::runBlock(std::uint16_t port, Mix mix, std::chrono::milliseconds span,
                                 const std::function<void()>& meanwhile,
                                 const std::function<std::size_t()>& eventsSoFar) const {
    const std::size_t n = sockets.size();
    const double rate = static_cast<double>(n) * reportsPerHandheld;
    // For 16 handhelds and 1000 ms the rate is 960 a second, giving 960 slots in 60 rounds; the
    // mix makes 480 of them echoes.
    const auto slots = static_cast<std::size_t>(rate * std::chrono::duration<double>(span).count());
    std::size_t echoes = 0;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        echoes += slotOf(slot, n, mix).echo ? 1 : 0;
    }
    BlockFigures figures;
    // Reserved up front so that the timed loop never stops to reallocate.
    figures.reportsSent.reserve(slots - echoes);
    figures.sendLateness.reserve(slots);
    std::vector<Clock::time_point> echoSent(echoes);
    EchoCollector collector(sockets, echoes);
    std::atomic<bool> sent = false;
    // The first slot lies 2 ms ahead to give the sender thread time to start.
    const Pacer pacer(rate, Clock::now() + 2ms);
    std::thread sender([&] {
        std::size_t reports = 0;
        std::size_t echo = 0;
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Slot which = slotOf(slot, n, mix);
            const ReportBytes bytes = which.echo ? echoOf(echo) : reportOf(which.handheld, reports);
            // Taken before the send, so the cost of the send call is part of the round trip.
            const Clock::time_point now = pacer.waitFor(slot);
            sockets[which.handheld]->sendTo(port, bytes.data(), bytes.size());
            const std::chrono::duration<double, std::micro> late = now - pacer.due(slot);
            figures.sendLateness.push_back(late.count());
            if (which.echo) {
                echoSent[echo++] = now;
            } else {
                figures.reportsSent.push_back(now);
                ++reports;
            }
        }
        sent = true;
    });
    const Clock::time_point limit = pacer.due(slots) + lateLimit;
    // There is no time limit while sending. Afterwards eventsSoFar is asked only once all echoes
    // are in, which matters as it may be costly; with echoes alone it has zero events to wait for.
    while (!sent || ((collector.count() < echoes || eventsSoFar() < slots - echoes) &&
                     Clock::now() < limit)) {
        meanwhile();
    }
    sender.join();
    const std::vector<Clock::time_point> replies = collector.stop();
    // Holds the echoes sent, while latencies gets only those answered; the difference is what was
    // lost.
    figures.echoes.reports = echoes;
    for (std::size_t i = 0; i < echoes; ++i) {
        if (replies[i] != Clock::time_point{}) {
            const std::chrono::duration<double, std::micro> trip = replies[i] - echoSent[i];
            figures.echoes.latencies.push_back(trip.count());
        }
    }
    return figures;
}

}  // namespace VTR::Bench
