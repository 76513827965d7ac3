#pragma once

#include <array>
#include <cstdint>

namespace VTR {

// The server's one IPv4 UDP socket: bound on all addresses, non-blocking, replying to the
// latest sender. Messages go to the standard error stream; results are small integers.
class UdpEndpoint {
public:
    static constexpr std::uint16_t defaultPort = 9501;

    UdpEndpoint();  // starts the socket library
    ~UdpEndpoint();
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    // 0 on success, 1 on failure (closed afterwards); port 0 means 9501.
    int open(std::uint16_t port);
    int reopen() { return open(port); }
    int close();  // always 0
    bool isConnected() const { return connected; }
    std::uint16_t getPort() const { return port; }
    // What the main loop's wait watches for a datagram while connected (Windows: an event
    // that FD_READ sets; elsewhere the socket itself); noReadiness while closed.
    std::intptr_t readiness() const;
    static constexpr std::intptr_t noReadiness = -1;

    // Byte count, -1 when nothing is waiting or on error, -2 for a null buffer or a length
    // of 0 or less (a negative one would zero memory far past the buffer). The buffer is
    // zeroed first; a datagram longer than length is a failed receive.
    int receive(std::uint8_t* buffer, int length);
    // What sendto returns, or -2 for null data or a length of 0 or less; goes to the latest
    // sender.
    int send(const std::uint8_t* data, int length);

private:
    // An IPv4 socket address record as the platform lays it out (family, port, address, zero).
    using SocketAddress = std::array<std::uint8_t, 16>;

    bool connected = false;
    std::uint16_t port = defaultPort;
    std::intptr_t socket = -1;    // owned while connected; -1 (INVALID_SOCKET) otherwise
    std::intptr_t readEvent = 0;  // Windows: owned auto-reset event, lives with the endpoint
    SocketAddress localAddress{};
    SocketAddress remoteAddress{};
};

}  // namespace VTR
