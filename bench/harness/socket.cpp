#include "bench/harness/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VTR::Bench {
namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

LoopbackSocket::LoopbackSocket(std::uint16_t port) : fd(::socket(AF_INET, SOCK_DGRAM, 0)) {
    const sockaddr_in address = loopback(port);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

LoopbackSocket::~LoopbackSocket() {
    ::close(fd);
}

std::uint16_t LoopbackSocket::port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void LoopbackSocket::sendTo(std::uint16_t port, const std::uint8_t* data,
                            std::size_t length) const {
    const sockaddr_in address = loopback(port);
    ::sendto(fd, data, length, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

long LoopbackSocket::receive(std::uint8_t* buffer, std::size_t length,
                             std::chrono::milliseconds wait) const {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(wait.count())) != 1) {
        return -1;
    }
    return ::recv(fd, buffer, length, 0);
}

std::uint16_t freeLoopbackPort() {
    return LoopbackSocket().port();
}

std::uint16_t freeLoopbackTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace VTR::Bench
