#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

// Large enough for any UDP datagram, so nothing that arrives is cut.
constexpr std::size_t largestDatagram = 65536;

std::string describe(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

}  // namespace

UdpClient::UdpClient() = default;

UdpClient::~UdpClient() {
    if (handle >= 0) {
        ::close(static_cast<int>(handle));
    }
}

int UdpClient::open(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int resolved = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (resolved != 0 || found == nullptr) {
        error = "cannot resolve " + host + ": " + ::gai_strerror(resolved);
        return 1;
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    std::memcpy(target.data(), &address, sizeof address);

    const int socketHandle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socketHandle < 0) {
        error = std::string("cannot create a socket: ") + std::strerror(errno);
        return 1;
    }
    // Bound at once so that localPort is known before the first send.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (::bind(socketHandle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = std::string("cannot bind a socket: ") + std::strerror(errno);
        ::close(socketHandle);
        return 1;
    }
    if (handle >= 0) {
        ::close(static_cast<int>(handle));
    }
    handle = socketHandle;
    return 0;
}

int UdpClient::send(const std::vector<std::uint8_t>& bytes) {
    sockaddr_in address{};
    std::memcpy(&address, target.data(), sizeof address);
    const ssize_t sent = ::sendto(static_cast<int>(handle), bytes.data(), bytes.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent < 0) {
        error = std::string("send failed: ") + std::strerror(errno);
        return -1;
    }
    return static_cast<int>(sent);
}

std::optional<ReceivedDatagram> UdpClient::receive(int timeoutMilliseconds) {
    pollfd waiting{static_cast<int>(handle), POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMilliseconds);
    if (ready <= 0) {
        if (ready < 0) {
            error = std::string("poll failed: ") + std::strerror(errno);
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(largestDatagram);
    sockaddr_in sender{};
    socklen_t senderLength = sizeof sender;
    const ssize_t received = ::recvfrom(static_cast<int>(handle), bytes.data(), bytes.size(), 0,
                                        reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (received < 0) {
        error = std::string("receive failed: ") + std::strerror(errno);
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(received));
    return ReceivedDatagram{std::move(bytes), describe(sender)};
}

std::uint16_t UdpClient::localPort() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (handle < 0 || ::getsockname(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&local),
                                    &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

}  // namespace VTR
