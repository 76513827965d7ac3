#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bench/harness/socket.h"
#include "bench/harness/stats.h"

namespace VTR::Bench {

// Every handheld sends this many datagrams a second.
inline constexpr double reportsPerHandheld = 60;

// What the handhelds send: rounds of input reports (one key event each) alternating with
// rounds of echo requests, or echo requests alone, which measure the server's datagram path
// without the key injection that bounds both servers under Wine.
enum class Mix { reportsAndEchoes, echoesOnly };

// What one block of load gave: the send time of every input report (for matching key events),
// the echo round trips, and how late the sender was on its slots (the generator's own bound).
struct BlockFigures {
    std::vector<Clock::time_point> reportsSent;
    Matching echoes;
    std::vector<double> sendLateness;  // microseconds after each slot was due
};

// N handhelds, each a loopback socket of its own, using profile number = its index.
class Handhelds {
public:
    explicit Handhelds(std::size_t count);

    std::size_t count() const { return sockets.size(); }

    // One input report from every handheld in turn, a millisecond apart: every profile is
    // loaded and has had its layout reply before anything is timed.
    void greet(std::uint16_t port) const;

    // Sends span's worth of load to port from a thread of its own, the handhelds in turn at
    // N * reportsPerHandheld a second, while this thread calls meanwhile until every echo
    // came back and eventsSoFar() counts a key event of this block for every report, or a
    // second after the last send.
    BlockFigures runBlock(std::uint16_t port, Mix mix, std::chrono::milliseconds span,
                          const std::function<void()>& meanwhile,
                          const std::function<std::size_t()>& eventsSoFar) const;

private:
    std::vector<std::unique_ptr<LoopbackSocket>> sockets;
};

}  // namespace VTR::Bench
