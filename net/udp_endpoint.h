#pragma once

#include <cstdint>

#include "net/default_port.h"
#include "net/read_event.h"
#include "net/socket.h"
#include "net/socket_api.h"

namespace VTR {

// The server's one IPv4 UDP socket: bound on all addresses, non-blocking, sending to the
// latest sender or to the one named. Messages go to the standard error stream; results are
// small integers. An endpoint keeps the sockets seam installed when it was made
// (socket_api.h), so what it opened is always closed by the seam that opened it.
class UdpEndpoint {
public:
    // Room for about a third of a second of 256 handhelds at 60 datagrams a second: Linux
    // charges some 830 bytes of its doubled buffer per small datagram, so 2 MiB holds ~5,000.
    static constexpr int receiveBufferBytes = 2 * 1024 * 1024;

    UdpEndpoint();  // starts the socket library
    ~UdpEndpoint();
    UdpEndpoint(const UdpEndpoint&) = delete;
    UdpEndpoint& operator=(const UdpEndpoint&) = delete;

    // 0 on success, 1 on failure (closed afterwards); port 0 means 9501.
    int open(std::uint16_t port);
    int reopen() { return open(port); }
    int close();  // always 0
    bool isConnected() const { return connected; }
    // The Winsock code that made the latest open fail; 0 after a successful open or a close.
    int openError() const { return lastOpenError; }
    std::uint16_t getPort() const { return port; }
    // What the main loop's wait watches for a datagram while connected (Windows: an event
    // that the receive posted on the socket sets; elsewhere the socket itself); noReadiness
    // while closed.
    std::intptr_t readiness() const;
    static constexpr std::intptr_t noReadiness = SocketApi::noReadiness;

    // Byte count, -1 when nothing is waiting or on error, -2 for a null buffer or a length
    // of 0 or less (a negative one would zero memory far past the buffer). The buffer is
    // zeroed first; a datagram longer than length is a failed receive.
    int receive(std::uint8_t* buffer, int length);
    // What sendto returns, or -2 for null data or a length of 0 or less; goes to the latest
    // sender.
    int send(const std::uint8_t* data, int length);
    // As send, to the sender named: the loop answers the datagram it just judged, so whether
    // a sender may be answered is decided there, not here.
    int sendTo(const Sender& to, const std::uint8_t* data, int length);
    // Who sent the latest datagram received.
    Sender lastSender() const { return senderOf(remoteAddress); }

private:
    int sendToRecord(const SocketAddress& to, const std::uint8_t* data, int length);

    SocketApi& api;  // not owned
    bool connected = false;
    int lastOpenError = 0;
    std::uint16_t port = defaultPort;
    ReadEvent readEvent;  // lives with the endpoint, watched by every socket it opens
    Socket socket;        // open while connected
    SocketAddress localAddress{};
    SocketAddress remoteAddress{};  // all zero until the first datagram arrives
};

}  // namespace VTR
