#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/sender.h"

namespace VTR {

// An IPv4 socket address record as both platforms lay it out: the family in host byte order
// (2 bytes), the port and the address in network byte order, then zero fill. Each platform's
// sockets file checks its own record against this layout.
using SocketAddress = std::array<std::uint8_t, 16>;

namespace SocketAddressLayout {
inline constexpr std::uint16_t ipv4Family = 2;  // AF_INET
inline constexpr std::size_t familyOffset = 0;
inline constexpr std::size_t portOffset = 2;
inline constexpr std::size_t addressOffset = 4;
}  // namespace SocketAddressLayout

// The record of sender's address and port.
SocketAddress addressOf(const Sender& sender);

// The record of the any address (0.0.0.0) with port.
SocketAddress anyAddress(std::uint16_t port);

// The address and port an IPv4 socket address record holds.
Sender senderOf(const SocketAddress& record);

}  // namespace VTR
