#pragma once

// Included by each platform's sockets file after the system header that declares its
// sockaddr_in (<netinet/in.h>, <winsock2.h>): the address records are handed to the system as
// they are, so they must be laid out as its own.

#include <cstddef>

#include "net/socket_address.h"

namespace VTR {

static_assert(sizeof(sockaddr_in) == sizeof(SocketAddress) &&
                  AF_INET == SocketAddressLayout::ipv4Family &&
                  offsetof(sockaddr_in, sin_family) == SocketAddressLayout::familyOffset &&
                  sizeof(sockaddr_in::sin_family) == sizeof SocketAddressLayout::ipv4Family &&
                  offsetof(sockaddr_in, sin_port) == SocketAddressLayout::portOffset &&
                  offsetof(sockaddr_in, sin_addr) == SocketAddressLayout::addressOffset,
              "the endpoint's address records are laid out as sockaddr_in");

}  // namespace VTR
