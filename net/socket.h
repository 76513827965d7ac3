#pragma once

#include <utility>

#include "net/socket_api.h"

namespace VTR {

// Owns one socket of the seam that created it and closes it through that seam.
class Socket {
public:
    Socket() = default;
    Socket(SocketApi& api, SocketHandle socket) : seam(&api), handle(socket) {}
    ~Socket() { reset(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept
        : seam(other.seam), handle(std::exchange(other.handle, noSocket)) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            reset();
            seam = other.seam;
            handle = std::exchange(other.handle, noSocket);
        }
        return *this;
    }

    SocketHandle get() const { return handle; }  // noSocket when none is held
    void reset() {
        if (handle != noSocket) {
            seam->close(std::exchange(handle, noSocket));
        }
    }

private:
    SocketApi* seam = nullptr;  // not owned
    SocketHandle handle = noSocket;
};

}  // namespace VTR
