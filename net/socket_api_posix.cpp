#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "net/socket_address_check.h"
#include "net/socket_api.h"
#include "net/winsock_error_posix.h"

namespace VTR {

namespace {

int lastSocketError() {
    return winsockErrorFromErrno(errno);
}

int descriptor(SocketHandle socket) {
    return static_cast<int>(socket);
}

// BSD sockets need no library start, and poll watches the socket itself: no event.
class PosixSocketApi final : public SocketApi {
public:
    void startUp() override {}
    void cleanUp() override {}

    SocketCreation createUdpSocket() override {
        const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (handle < 0) {
            return {noSocket, lastSocketError()};
        }
        return {handle, 0};
    }

    int bind(SocketHandle socket, const SocketAddress& local) override {
        sockaddr_in address{};
        std::memcpy(&address, local.data(), sizeof address);
        const bool bound = ::bind(descriptor(socket), reinterpret_cast<const sockaddr*>(&address),
                                  sizeof address) == 0;
        return bound ? 0 : lastSocketError();
    }

    int setNonBlocking(SocketHandle socket) override {
        int nonBlocking = 1;
        return ::ioctl(descriptor(socket), FIONBIO, &nonBlocking) == 0 ? 0 : lastSocketError();
    }

    // Linux caps the request at net.core.rmem_max and reports twice what it granted, the
    // other half being its allowance for bookkeeping; halved, the figure compares with the
    // request.
    ReceiveBuffer setReceiveBuffer(SocketHandle socket, int bytes) override {
        if (::setsockopt(descriptor(socket), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0) {
            return {0, lastSocketError()};
        }
        int reported = 0;
        socklen_t length = sizeof reported;
        if (::getsockopt(descriptor(socket), SOL_SOCKET, SO_RCVBUF, &reported, &length) != 0) {
            return {0, lastSocketError()};
        }
        return {reported / 2, 0};
    }

    Reception receiveFrom(SocketHandle socket, std::uint8_t* buffer, int length,
                          SocketAddress& sender) override {
        // recvmsg rather than recvfrom: only its MSG_TRUNC flag tells that the datagram was
        // longer than the buffer, which Winsock refuses as WSAEMSGSIZE.
        sockaddr_in from{};
        iovec part{buffer, static_cast<std::size_t>(length)};
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        const ssize_t received = ::recvmsg(descriptor(socket), &message, 0);
        if (received < 0) {
            return {-1, lastSocketError()};
        }
        if ((message.msg_flags & MSG_TRUNC) != 0) {
            return {-1, WinsockError::messageSize};
        }
        std::memcpy(sender.data(), &from, sizeof from);
        return {static_cast<int>(received), 0};
    }

    int sendTo(SocketHandle socket, const std::uint8_t* data, int length,
               const SocketAddress& remote) override {
        sockaddr_in address{};
        std::memcpy(&address, remote.data(), sizeof address);
        const ssize_t sent = ::sendto(descriptor(socket), data, static_cast<std::size_t>(length), 0,
                                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return static_cast<int>(sent);
    }

    void close(SocketHandle socket) override { ::close(descriptor(socket)); }

    EventHandle createReadEvent() override { return noEvent; }
    void closeReadEvent(EventHandle) override {}
    int selectReadEvent(SocketHandle, EventHandle) override { return 0; }
    std::intptr_t readiness(SocketHandle socket, EventHandle) override { return socket; }
};

}  // namespace

SocketApi& platformSocketApi() {
    static PosixSocketApi api;
    return api;
}

}  // namespace VTR
