/*
 * Drives one UDP socket through a SocketApi fetched once at construction, which carries out the
 * socket calls and supplies their error codes. open builds a local Socket step by step and moves
 * it into the member once binding and non-blocking mode are in place. receive then records who
 * sent the datagram, and send answers that address, while sendTo takes its own and leaves the
 * record alone. close returns the endpoint to its idle state and may be followed by another open.
 */
#include "net/udp_endpoint.h"

#include <cstdio>
#include <cstring>

namespace VTR {
namespace {

// The library is started before any of the endpoint's resources exist.
EventHandle startAndCreateReadEvent(SocketApi& api) {
    api.startUp();
    return api.createReadEvent();
}

}  // namespace

UdpEndpoint::UdpEndpoint() : api(socketApi()), readEvent(api, startAndCreateReadEvent(api)) {}

UdpEndpoint::~UdpEndpoint() {
    // The order matters: members are destroyed after this body, so the socket and the event are
    // released by hand here, while the library is still started.
    close();
    readEvent.reset();
    api.cleanUp();
}

int UdpEndpoint::open(std::uint16_t newPort) {
    if (connected) {
        close();
    }
    // Stored before any step can fail, so reopen tries the same port again after a failed open.
    port = newPort == 0 ? defaultPort : newPort;
    localAddress = anyAddress(port);

    const SocketCreation creation = api.createUdpSocket();
    if (creation.handle == noSocket) {
        std::fprintf(stderr, "socket creation failed with error %d\n", creation.error);
        lastOpenError = creation.error;
        return 1;
    }
    // Released at once when a later step fails.
    Socket created(api, creation.handle);
    if (const int error = api.bind(created.get(), localAddress); error != 0) {
        if (error == WinsockError::addressInUse) {
            std::fprintf(stderr, "bind failed, port already in use\n");
        } else {
            std::fprintf(stderr, "bind failed with error %d\n", error);
        }
        lastOpenError = error;
        return 1;
    }
    if (const int error = api.setNonBlocking(created.get()); error != 0) {
        std::fprintf(stderr, "ioctlsocket failed with error %d\n", error);
        lastOpenError = error;
        return 1;
    }
    // A short queue only loses datagrams under a heavy load, so the socket serves on.
    if (const ReceiveBuffer buffer = api.setReceiveBuffer(created.get(), receiveBufferBytes);
        buffer.error != 0) {
        std::fprintf(stderr, "setsockopt SO_RCVBUF failed with error %d\n", buffer.error);
    } else if (buffer.bytes < receiveBufferBytes) {
        std::fprintf(stderr, "receive buffer is %d bytes, less than the %d asked for\n",
                     buffer.bytes, receiveBufferBytes);
    }
    // Without the event the loop still receives, only at the pace of its bounded wait.
    if (const int error = api.selectReadEvent(created.get(), readEvent.get()); error != 0) {
        std::fprintf(stderr, "WSARecvFrom failed with error %d\n", error);
    }
    // From here the member owns the handle; on every earlier return it stayed closed and connected
    // stayed false.
    socket = std::move(created);
    connected = true;
    lastOpenError = 0;
    return 0;
}

std::intptr_t UdpEndpoint::readiness() const {
    return connected ? api.readiness(socket.get(), readEvent.get()) : noReadiness;
}

int UdpEndpoint::close() {
    socket.reset();
    connected = false;
    lastOpenError = 0;
    return 0;
}

int UdpEndpoint::receive(std::uint8_t* buffer, int length) {
    if (buffer == nullptr || length <= 0) {
        return -2;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(length));
    SocketAddress sender{};
    const Reception reception = api.receiveFrom(socket.get(), buffer, length, sender);
    if (reception.error != 0) {
        if (reception.error != WinsockError::wouldBlock) {
            std::fprintf(stderr, "socket failed with error %d\n", reception.error);
        }
        return -1;
    }
    // Replaced only by a successful receive, so an empty poll or a failed one leaves send aimed at
    // the previous sender.
    remoteAddress = sender;
    return reception.bytes;
}

int UdpEndpoint::send(const std::uint8_t* data, int length) {
    return sendToRecord(remoteAddress, data, length);
}

int UdpEndpoint::sendTo(const Sender& to, const std::uint8_t* data, int length) {
    return sendToRecord(addressOf(to), data, length);
}

int UdpEndpoint::sendToRecord(const SocketAddress& to, const std::uint8_t* data, int length) {
    if (data == nullptr || length <= 0) {
        return -2;
    }
    return api.sendTo(socket.get(), data, length, to);
}

}  // namespace VTR
