/*
 * Implements the endpoint on Winsock, with one event object that outlives the sockets and is
 * attached to each one that open sets up. Winsock is started in the constructor and given up in
 * the destructor, after the socket and the event are closed. The main loop waits on the event that
 * readiness returns, then receive takes a datagram and notes its sender, to whom send replies.
 * Handles are kept as signed integers and cast back for the system calls.
 */
#include <winsock2.h>

#include <cstdio>
#include <cstring>

#include "net/udp_endpoint.h"

namespace VTR {
namespace {

static_assert(sizeof(sockaddr_in) == 16, "the endpoint stores IPv4 addresses as 16-byte records");

SOCKET nativeHandle(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

HANDLE eventHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The header's "no socket" value is INVALID_SOCKET seen as a signed integer.
constexpr std::intptr_t noSocket = -1;
static_assert(static_cast<SOCKET>(noSocket) == INVALID_SOCKET);

}  // namespace

UdpEndpoint::UdpEndpoint() {
    // A failure here shows up as a socket-creation failure at the first open.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // Auto-reset, so the wait that sees a datagram also clears the signal; the next receive
    // sets it again while more datagrams are queued.
    readEvent = reinterpret_cast<std::intptr_t>(CreateEventA(nullptr, FALSE, FALSE, nullptr));
}

UdpEndpoint::~UdpEndpoint() {
    // Closing the socket first ends its link to the event before that is destroyed, and both are
    // gone before WSACleanup gives up the library they were used with.
    close();
    if (readEvent != 0) {
        CloseHandle(eventHandle(readEvent));
    }
    WSACleanup();
}

int UdpEndpoint::open(std::uint16_t newPort) {
    if (connected) {
        close();
    }
    port = newPort == 0 ? defaultPort : newPort;

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    std::memcpy(localAddress.data(), &local, sizeof local);

    const SOCKET handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    // SOCKET is unsigned, so a test for a negative handle would never be true.
    if (handle == INVALID_SOCKET) {
        std::fprintf(stderr, "socket creation failed with error %d\n", WSAGetLastError());
        return 1;
    }
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Read before closesocket, which can set an error of its own.
        const int error = WSAGetLastError();
        ::closesocket(handle);
        if (error == WSAEADDRINUSE) {
            std::fprintf(stderr, "bind failed, port already in use\n");
        } else {
            std::fprintf(stderr, "bind failed with error %d\n", error);
        }
        return 1;
    }
    u_long nonBlocking = 1;
    // WSAEventSelect below makes the socket non-blocking by itself, but it is skipped when there
    // is no event and may fail; without this call receive could then block the loop.
    if (::ioctlsocket(handle, FIONBIO, &nonBlocking) != 0) {
        const int error = WSAGetLastError();
        ::closesocket(handle);
        std::fprintf(stderr, "ioctlsocket failed with error %d\n", error);
        return 1;
    }
    // Without the event the loop still receives, only at the pace of its bounded wait.
    if (readEvent == 0 || WSAEventSelect(handle, eventHandle(readEvent), FD_READ) != 0) {
        std::fprintf(stderr, "WSAEventSelect failed with error %d\n", WSAGetLastError());
    }
    socket = static_cast<std::intptr_t>(handle);
    connected = true;
    return 0;
}

std::intptr_t UdpEndpoint::readiness() const {
    // Without an event there is nothing to wait on, even while the socket is open.
    return connected && readEvent != 0 ? readEvent : noReadiness;
}

int UdpEndpoint::close() {
    if (connected) {
        ::closesocket(nativeHandle(socket));
        socket = noSocket;
    }
    connected = false;
    return 0;
}

int UdpEndpoint::receive(std::uint8_t* buffer, int length) {
    if (buffer == nullptr || length <= 0) {
        return -2;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(length));
    sockaddr_in sender{};
    int senderLength = sizeof sender;
    const int received = ::recvfrom(nativeHandle(socket), reinterpret_cast<char*>(buffer), length,
                                    0, reinterpret_cast<sockaddr*>(&sender), &senderLength);
    // A datagram longer than length also lands here, as Winsock reports WSAEMSGSIZE, so truncation
    // needs no separate check; it is logged and its sender is not noted.
    if (received == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            std::fprintf(stderr, "socket failed with error %d\n", error);
        }
        return -1;
    }
    std::memcpy(remoteAddress.data(), &sender, sizeof sender);
    return received;
}

int UdpEndpoint::send(const std::uint8_t* data, int length) {
    if (data == nullptr || length <= 0) {
        return -2;
    }
    sockaddr_in remote{};
    std::memcpy(&remote, remoteAddress.data(), sizeof remote);
    return ::sendto(nativeHandle(socket), reinterpret_cast<const char*>(data), length, 0,
                    reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
}

}  // namespace VTR
