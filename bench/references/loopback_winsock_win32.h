#pragma once

#include <winsock2.h>

#include <cstdlib>

namespace VTR::Bench {

// The Win32 references' one socket: Winsock started, UDP bound on loopback at the port
// given as text; INVALID_SOCKET when it cannot be bound. Held until the process is ended.
inline SOCKET bindLoopbackWinsock(const char* portText) {
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);
    const SOCKET handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(std::atoi(portText)));
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (handle != INVALID_SOCKET &&
        bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        closesocket(handle);
        return INVALID_SOCKET;
    }
    return handle;
}

}  // namespace VTR::Bench
