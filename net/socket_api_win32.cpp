#include <winsock2.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>

#include "net/overlapped_receive_win32.h"
#include "net/socket_address_check.h"
#include "net/socket_api.h"
#include "net/winsock_calls_win32.h"

namespace VTR {

namespace {

static_assert(static_cast<SOCKET>(noSocket) == INVALID_SOCKET);

SOCKET nativeSocket(SocketHandle socket) {
    return static_cast<SOCKET>(socket);
}

HANDLE nativeEvent(EventHandle event) {
    return reinterpret_cast<HANDLE>(event);
}

class WinsockApi final : public SocketApi {
public:
    void startUp() override {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    void cleanUp() override { WSACleanup(); }

    SocketCreation createUdpSocket() override {
        const SOCKET handle = ::socket(AF_INET, SOCK_DGRAM, 0);
        if (handle == INVALID_SOCKET) {
            return {noSocket, WSAGetLastError()};
        }
        return {static_cast<SocketHandle>(handle), 0};
    }

    int bind(SocketHandle socket, const SocketAddress& local) override {
        sockaddr_in address{};
        std::memcpy(&address, local.data(), sizeof address);
        const bool bound = ::bind(nativeSocket(socket), reinterpret_cast<const sockaddr*>(&address),
                                  sizeof address) == 0;
        return bound ? 0 : WSAGetLastError();
    }

    int setNonBlocking(SocketHandle socket) override {
        u_long nonBlocking = 1;
        return ::ioctlsocket(nativeSocket(socket), FIONBIO, &nonBlocking) == 0 ? 0
                                                                               : WSAGetLastError();
    }

    ReceiveBuffer setReceiveBuffer(SocketHandle socket, int bytes) override {
        if (::setsockopt(nativeSocket(socket), SOL_SOCKET, SO_RCVBUF,
                         reinterpret_cast<const char*>(&bytes), sizeof bytes) != 0) {
            return {0, WSAGetLastError()};
        }
        int granted = 0;
        int length = sizeof granted;
        if (::getsockopt(nativeSocket(socket), SOL_SOCKET, SO_RCVBUF,
                         reinterpret_cast<char*>(&granted), &length) != 0) {
            return {0, WSAGetLastError()};
        }
        return {granted, 0};
    }

    Reception receiveFrom(SocketHandle socket, std::uint8_t* buffer, int length,
                          SocketAddress& sender) override {
        if (OverlappedReceive* receive = receiveOn(socket)) {
            return receive->take(buffer, length, sender);
        }
        sockaddr_in from{};
        int fromLength = sizeof from;
        const int received = ::recvfrom(nativeSocket(socket), reinterpret_cast<char*>(buffer),
                                        length, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received == SOCKET_ERROR) {
            return {-1, WSAGetLastError()};
        }
        std::memcpy(sender.data(), &from, sizeof from);
        return {received, 0};
    }

    int sendTo(SocketHandle socket, const std::uint8_t* data, int length,
               const SocketAddress& remote) override {
        sockaddr_in address{};
        std::memcpy(&address, remote.data(), sizeof address);
        return ::sendto(nativeSocket(socket), reinterpret_cast<const char*>(data), length, 0,
                        reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    // The posted receive goes first: it cancels and waits for its receive while the socket
    // is still open.
    void close(SocketHandle socket) override {
        receives.erase(nativeSocket(socket));
        winsockCalls().closeSocket(nativeSocket(socket));
    }

    // Auto-reset, so the wait that sees a datagram also clears the signal; each receive that
    // finishes, at once or later, sets it again.
    EventHandle createReadEvent() override {
        return reinterpret_cast<EventHandle>(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    }
    void closeReadEvent(EventHandle event) override { CloseHandle(nativeEvent(event)); }

    int selectReadEvent(SocketHandle socket, EventHandle event) override {
        if (event == noEvent) {
            return WSA_INVALID_HANDLE;
        }
        auto receive =
            std::make_unique<OverlappedReceive>(nativeSocket(socket), nativeEvent(event));
        if (const int error = receive->watch(); error != 0) {
            return error;  // receiveFrom goes on with plain recvfrom
        }
        receives[nativeSocket(socket)] = std::move(receive);
        return 0;
    }

    std::intptr_t readiness(SocketHandle socket, EventHandle event) override {
        if (OverlappedReceive* receive = receiveOn(socket)) {
            receive->watch();
        }
        return event != noEvent ? event : noReadiness;
    }

private:
    OverlappedReceive* receiveOn(SocketHandle socket) {
        const auto watched = receives.find(nativeSocket(socket));
        return watched != receives.end() ? watched->second.get() : nullptr;
    }

    // The receive posted on each socket whose event was selected, until the socket closes.
    std::map<SOCKET, std::unique_ptr<OverlappedReceive>> receives;
};

}  // namespace

SocketApi& platformSocketApi() {
    static WinsockApi api;
    return api;
}

}  // namespace VTR
