#pragma once

#include <cstdint>

#include "net/sender.h"
#include "net/socket_address.h"

namespace VTR {

// A socket or an event as the platform hands it out, seen as a signed integer.
using SocketHandle = std::intptr_t;
inline constexpr SocketHandle noSocket = -1;  // INVALID_SOCKET
using EventHandle = std::intptr_t;
inline constexpr EventHandle noEvent = 0;

// Windows Sockets codes that the endpoint tells apart; every failure of the seam is one.
namespace WinsockError {
inline constexpr int accessDenied = 10013;  // a port this user may not bind
inline constexpr int wouldBlock = 10035;
inline constexpr int messageSize = 10040;
inline constexpr int addressInUse = 10048;
}  // namespace WinsockError

struct SocketCreation {
    SocketHandle handle = noSocket;
    int error = 0;  // the Winsock code when handle is noSocket
};

struct Reception {
    int bytes = -1;  // the datagram's length when error is 0
    int error = 0;   // a Winsock code; messageSize for a datagram longer than the buffer
};

struct ReceiveBuffer {
    int bytes = 0;  // the size granted, in the units asked for, when error is 0
    int error = 0;  // a Winsock code
};

// The platform's sockets, reduced to what the UDP endpoint needs. Results that can fail are
// 0 or a Winsock code, so every platform prints the same numbers.
class SocketApi {
public:
    static constexpr std::intptr_t noReadiness = -1;

    virtual ~SocketApi() = default;

    // Starts and stops the socket library (Windows Sockets 2.2); a failed start shows up
    // when the first socket cannot be created.
    virtual void startUp() = 0;
    virtual void cleanUp() = 0;

    virtual SocketCreation createUdpSocket() = 0;
    virtual int bind(SocketHandle socket, const SocketAddress& local) = 0;
    virtual int setNonBlocking(SocketHandle socket) = 0;
    // Asks for a receive queue of bytes (SO_RCVBUF) and reads back what the system granted.
    virtual ReceiveBuffer setReceiveBuffer(SocketHandle socket, int bytes) = 0;
    // One datagram into buffer; sender is written only when it arrived.
    virtual Reception receiveFrom(SocketHandle socket, std::uint8_t* buffer, int length,
                                  SocketAddress& sender) = 0;
    // What the platform's sendto returns: the byte count or -1.
    virtual int sendTo(SocketHandle socket, const std::uint8_t* data, int length,
                       const SocketAddress& remote) = 0;
    virtual void close(SocketHandle socket) = 0;

    // The event that tells the loop's wait a datagram is there (Windows: auto-reset, set when
    // the receive posted on the socket finishes); noEvent where the socket itself is watched
    // or the event cannot be made.
    virtual EventHandle createReadEvent() = 0;
    virtual void closeReadEvent(EventHandle event) = 0;
    // Lets the socket's arriving datagrams set event; until the socket closes, receiveFrom
    // hands over what the receive posted for it got.
    virtual int selectReadEvent(SocketHandle socket, EventHandle event) = 0;
    // What the loop's wait watches for an open socket and its event (loop_wait.h). Asked
    // right before each wait, so a platform may arm the watch here (Windows posts a receive).
    virtual std::intptr_t readiness(SocketHandle socket, EventHandle event) = 0;
};

// The sockets every endpoint made from now on goes through: the platform's unless a test
// installed another.
SocketApi& socketApi();

// Installs sockets the caller keeps alive; nullptr puts the platform's back.
void setSocketApi(SocketApi* api);

// The platform's own sockets (one per process).
SocketApi& platformSocketApi();

}  // namespace VTR
