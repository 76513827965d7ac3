#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VTR {

// One datagram heard by a UdpClient and where it came from.
struct ReceivedDatagram {
    std::vector<std::uint8_t> bytes;
    std::string sender;  // "address:port"
};

// The handheld's side of the link: one IPv4 UDP socket on an ephemeral port that sends to one
// host and port and hears whatever comes back. Errors are kept as text for the caller to show.
class UdpClient {
public:
    UdpClient();  // starts the socket library where there is one to start
    ~UdpClient();
    UdpClient(const UdpClient&) = delete;
    UdpClient& operator=(const UdpClient&) = delete;

    // Resolves host (a name or dotted address) and opens the socket; 0 on success, else 1.
    int open(const std::string& host, std::uint16_t port);
    // Bytes sent, or -1.
    int send(const std::vector<std::uint8_t>& bytes);
    // The next datagram that arrives within timeoutMilliseconds, or nothing.
    std::optional<ReceivedDatagram> receive(int timeoutMilliseconds);

    std::uint16_t localPort() const;
    const std::string& lastError() const { return error; }

private:
    std::intptr_t handle = -1;              // owned; -1 (INVALID_SOCKET) when not open
    std::array<std::uint8_t, 16> target{};  // IPv4 socket address record
    std::string error;
};

}  // namespace VTR
