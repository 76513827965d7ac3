#pragma once

#include <cstdint>

namespace VTR {

// How a sender's datagrams arrive: UDP datagrams, or the binary messages of a browser's
// WebSocket connection.
enum class SenderLink : std::uint8_t { udp, webSocket };

// Who sent a datagram: an IPv4 address and a UDP or TCP port, both in host byte order.
struct Sender {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    SenderLink link = SenderLink::udp;

    friend bool operator==(const Sender&, const Sender&) = default;
};

}  // namespace VTR
