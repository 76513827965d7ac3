#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

constexpr std::size_t largestDatagram = 65536;
constexpr std::intptr_t noSocket = -1;

SOCKET nativeHandle(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

std::string withCode(const char* what) {
    return std::string(what) + ": error " + std::to_string(WSAGetLastError());
}

std::string describe(const sockaddr_in& address) {
    const unsigned long host = ntohl(address.sin_addr.s_addr);
    return std::to_string(host >> 24) + "." + std::to_string((host >> 16) & 0xFF) + "." +
           std::to_string((host >> 8) & 0xFF) + "." + std::to_string(host & 0xFF) + ":" +
           std::to_string(ntohs(address.sin_port));
}

}  // namespace

UdpClient::UdpClient() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
}

UdpClient::~UdpClient() {
    if (handle != noSocket) {
        ::closesocket(nativeHandle(handle));
    }
    WSACleanup();
}

int UdpClient::open(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int resolved = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (resolved != 0 || found == nullptr) {
        error = "cannot resolve " + host + ": error " + std::to_string(resolved);
        return 1;
    }
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    std::memcpy(target.data(), &address, sizeof address);

    const SOCKET socketHandle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socketHandle == INVALID_SOCKET) {
        error = withCode("cannot create a socket");
        return 1;
    }
    // Bound at once so that localPort is known before the first send.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (::bind(socketHandle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = withCode("cannot bind a socket");
        ::closesocket(socketHandle);
        return 1;
    }
    if (handle != noSocket) {
        ::closesocket(nativeHandle(handle));
    }
    handle = static_cast<std::intptr_t>(socketHandle);
    return 0;
}

int UdpClient::send(const std::vector<std::uint8_t>& bytes) {
    sockaddr_in address{};
    std::memcpy(&address, target.data(), sizeof address);
    const int sent = ::sendto(nativeHandle(handle), reinterpret_cast<const char*>(bytes.data()),
                              static_cast<int>(bytes.size()), 0,
                              reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == SOCKET_ERROR) {
        error = withCode("send failed");
        return -1;
    }
    return sent;
}

std::optional<ReceivedDatagram> UdpClient::receive(int timeoutMilliseconds) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(nativeHandle(handle), &readable);
    timeval timeout{timeoutMilliseconds / 1000, (timeoutMilliseconds % 1000) * 1000};
    const int ready = ::select(0, &readable, nullptr, nullptr, &timeout);
    if (ready <= 0) {
        if (ready == SOCKET_ERROR) {
            error = withCode("select failed");
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(largestDatagram);
    sockaddr_in sender{};
    int senderLength = sizeof sender;
    const int received = ::recvfrom(nativeHandle(handle), reinterpret_cast<char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), 0,
                                    reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (received == SOCKET_ERROR) {
        error = withCode("receive failed");
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(received));
    return ReceivedDatagram{std::move(bytes), describe(sender)};
}

std::uint16_t UdpClient::localPort() const {
    sockaddr_in local{};
    int length = sizeof local;
    if (handle == noSocket ||
        ::getsockname(nativeHandle(handle), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

}  // namespace VTR
