#pragma once

#include <winsock2.h>

#include <array>

#include "net/socket_api.h"

namespace VTR {

// One receive kept posted on a socket as an overlapped WSARecvFrom, so that a datagram's
// arrival sets the event without WSAEventSelect, whose re-arming on every call slows each
// receive and send several times over under Wine. Borrows the socket and the event; must be
// destroyed before the socket is closed, since it waits there for the posted receive to end.
class OverlappedReceive {
public:
    OverlappedReceive(SOCKET watched, HANDLE event);
    ~OverlappedReceive();
    OverlappedReceive(const OverlappedReceive&) = delete;
    OverlappedReceive& operator=(const OverlappedReceive&) = delete;

    // Posts the first receive: 0, or the Winsock code that refused it.
    int start();

    // The datagram the posted receive got, as a non-blocking recvfrom would hand it over
    // (wouldBlock while none has arrived), and posts the next one.
    Reception take(std::uint8_t* buffer, int length, SocketAddress& sender);

private:
    enum class State { idle, posted, completed };

    // Posts a receive; one that finishes at once is held as completed.
    int post();

    SOCKET socket;
    WSAOVERLAPPED overlapped{};
    State state = State::idle;
    DWORD receivedBytes = 0;
    int receivedError = 0;
    sockaddr_in from{};
    INT fromLength = sizeof from;
    // Room for any UDP datagram, so one longer than the caller's buffer is told apart.
    std::array<char, 65536> data{};
};

}  // namespace VTR
