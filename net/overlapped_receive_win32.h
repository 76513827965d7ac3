#pragma once

#include <winsock2.h>

#include <array>

#include "net/socket_api.h"
#include "net/winsock_calls_win32.h"

namespace VTR {

// One receive kept posted on a socket as an overlapped WSARecvFrom, so that a datagram's
// arrival sets the event without WSAEventSelect, whose re-arming on every call slows each
// receive and send several times over under Wine. Borrows the socket and the event; must be
// destroyed before the socket is closed, since it waits there for the posted receive to end.
// Keeps the Winsock calls installed when it was made (winsock_calls_win32.h).
class OverlappedReceive {
public:
    OverlappedReceive(SOCKET watched, HANDLE event);
    ~OverlappedReceive();
    OverlappedReceive(const OverlappedReceive&) = delete;
    OverlappedReceive& operator=(const OverlappedReceive&) = delete;

    // Posts a receive unless one is posted already, so that the event tells of the next
    // datagram: 0, or the Winsock code that refused it (told again by the next take).
    int watch();

    // What the posted receive got, as a non-blocking recvfrom would hand it over (wouldBlock
    // while nothing has arrived), posting one first if none is. The next one is posted only
    // by the next take or watch, so that a reply goes out before that round trip is paid.
    Reception take(std::uint8_t* buffer, int length, SocketAddress& sender);

private:
    // Posts a receive; one finished at once is read like a later one. 0 or the refusal.
    int post();

    WinsockCalls& calls;  // not owned
    SOCKET socket;
    WSAOVERLAPPED overlapped{};
    bool posted = false;
    int refusal = 0;  // why the last post failed, told by the next take
    sockaddr_in from{};
    INT fromLength = sizeof from;
    // Room for any UDP datagram, so one longer than the caller's buffer is told apart.
    std::array<char, 65536> data{};
};

}  // namespace VTR
