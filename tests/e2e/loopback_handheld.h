#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/e2e/server_process.h"
#include "tests/net/free_port.h"
#include "tools/handheld/udp_client.h"

namespace VTR::E2E {

using Bytes = std::vector<std::uint8_t>;

// A handheld on 127.0.0.1 talking to one server port. The server answers whoever sent last,
// so each handheld sees only replies to what it sent itself after the others.
class LoopbackHandheld {
public:
    explicit LoopbackHandheld(std::uint16_t serverPort);

    void send(const Bytes& bytes);
    // An input report of the profile with these buttons (ButtonMask) and touch point.
    void sendReport(std::uint8_t profile, std::uint16_t buttons, int touchX = 0, int touchY = 0);
    // An echo request, then its answer awaited: the server handles datagrams in order, so
    // every one sent before it has been handled. False (with a test failure) when none comes.
    bool settle();
    // The next datagram within the limit, or nothing.
    std::optional<Bytes> receive(std::chrono::milliseconds limit = 2s);
    // Every datagram that arrives within the limit.
    std::vector<Bytes> receiveAll(std::chrono::milliseconds limit);

private:
    UdpClient client;
};

// Sends echo requests from a handheld of its own until one is answered: the server is then
// reading its socket. False (with a test failure) if it is not within the limit or ends.
bool waitUntilServing(ServerProcess& server, std::uint16_t port,
                      std::chrono::milliseconds limit = 60s);

}  // namespace VTR::E2E
