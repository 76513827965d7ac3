#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace VTR::Bench {

// One UDP socket on 127.0.0.1 (a port the system picks when none is given).
class LoopbackSocket {
public:
    explicit LoopbackSocket(std::uint16_t port = 0);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    std::uint16_t port() const;
    int descriptor() const { return fd; }  // for polling many sockets at once
    void sendTo(std::uint16_t port, const std::uint8_t* data, std::size_t length) const;
    // Bytes received, or -1 when nothing came within the wait.
    long receive(std::uint8_t* buffer, std::size_t length, std::chrono::milliseconds wait) const;

private:
    int fd = -1;  // owned
};

// A port that was free a moment ago, for a program started afterwards.
std::uint16_t freeLoopbackPort();
// The same for TCP, for the web page's port.
std::uint16_t freeLoopbackTcpPort();

}  // namespace VTR::Bench
