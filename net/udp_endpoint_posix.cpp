/*
 * Implements the endpoint on POSIX sockets but reports errors by Winsock numbers, so errno is
 * translated before it is compared or printed. open keeps the new descriptor in a local variable
 * until bind and non-blocking mode have succeeded, then stores it and sets connected. receive
 * copies the sender's address into remoteAddress, and send copies it back out as the destination,
 * so a reply goes to whoever was heard last. readiness hands out the descriptor itself to wait on.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/udp_endpoint.h"
#include "net/winsock_error_posix.h"

namespace VTR {
namespace {

constexpr int winsockAddressInUse = 10048;
constexpr int winsockWouldBlock = 10035;
constexpr int winsockMessageSize = 10040;

static_assert(sizeof(sockaddr_in) == 16, "the endpoint stores IPv4 addresses as 16-byte records");

// Reads errno, so it must run straight after the failed call, before another library call can
// change it.
int lastSocketError() {
    return winsockErrorFromErrno(errno);
}

}  // namespace

UdpEndpoint::UdpEndpoint() = default;

UdpEndpoint::~UdpEndpoint() {
    close();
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

    const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0) {
        std::fprintf(stderr, "socket creation failed with error %d\n", lastSocketError());
        return 1;
    }
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Taken before the descriptor is closed, since close may overwrite errno.
        const int error = lastSocketError();
        ::close(handle);
        if (error == winsockAddressInUse) {
            std::fprintf(stderr, "bind failed, port already in use\n");
        } else {
            std::fprintf(stderr, "bind failed with error %d\n", error);
        }
        return 1;
    }
    int nonBlocking = 1;
    if (::ioctl(handle, FIONBIO, &nonBlocking) != 0) {
        const int error = lastSocketError();
        ::close(handle);
        std::fprintf(stderr, "ioctlsocket failed with error %d\n", error);
        return 1;
    }
    socket = handle;
    connected = true;
    return 0;
}

std::intptr_t UdpEndpoint::readiness() const {
    return connected ? socket : noReadiness;
}

int UdpEndpoint::close() {
    // The check keeps a repeated close, such as the destructor's, from closing a descriptor number
    // the system may have given out again.
    if (connected) {
        ::close(static_cast<int>(socket));
        socket = -1;
    }
    connected = false;
    return 0;
}

int UdpEndpoint::receive(std::uint8_t* buffer, int length) {
    if (buffer == nullptr || length <= 0) {
        return -2;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(length));

    // recvmsg rather than recvfrom: only its MSG_TRUNC flag tells that the datagram was
    // longer than the buffer, which Winsock refuses as WSAEMSGSIZE.
    sockaddr_in sender{};
    iovec part{buffer, static_cast<std::size_t>(length)};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t received = ::recvmsg(static_cast<int>(socket), &message, 0);
    int error = 0;
    if (received < 0) {
        error = lastSocketError();
    } else if ((message.msg_flags & MSG_TRUNC) != 0) {
        // A 100-byte datagram read into a 64-byte buffer arrives here with received at 64 and the
        // flag set; it becomes error 10040 and a result of -1, though the buffer holds its first
        // 64 bytes.
        error = winsockMessageSize;
    }
    if (error != 0) {
        if (error != winsockWouldBlock) {
            std::fprintf(stderr, "socket failed with error %d\n", error);
        }
        return -1;
    }
    // An empty datagram gets here too: the result is 0, and its sender still becomes the one send
    // answers.
    std::memcpy(remoteAddress.data(), &sender, sizeof sender);
    return static_cast<int>(received);
}

int UdpEndpoint::send(const std::uint8_t* data, int length) {
    if (data == nullptr || length <= 0) {
        return -2;
    }
    sockaddr_in remote{};
    std::memcpy(&remote, remoteAddress.data(), sizeof remote);
    const ssize_t sent = ::sendto(static_cast<int>(socket), data, static_cast<std::size_t>(length),
                                  0, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    return static_cast<int>(sent);
}

}  // namespace VTR
