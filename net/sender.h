#pragma once

#include <cstdint>

namespace VTR {

// Who sent a datagram: an IPv4 address and a UDP port, both in host byte order.
struct Sender {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    friend bool operator==(const Sender&, const Sender&) = default;
};

}  // namespace VTR
