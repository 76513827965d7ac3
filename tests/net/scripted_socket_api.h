#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "net/socket_api.h"

namespace VTR {

// Sockets that fail where a test says and log every call, so the endpoint's paths that real
// sockets cannot reach on demand can be walked.
class ScriptedSocketApi final : public SocketApi {
public:
    static constexpr SocketHandle firstSocket = 100;
    static constexpr EventHandle event = 7;
    static constexpr std::intptr_t eventReadiness = 70;

    void startUp() override { calls.push_back("startUp"); }
    void cleanUp() override { calls.push_back("cleanUp"); }

    SocketCreation createUdpSocket() override {
        if (socketError != 0) {
            return {noSocket, socketError};
        }
        const SocketHandle handle = firstSocket + created++;
        calls.push_back("socket " + std::to_string(handle));
        return {handle, 0};
    }
    int bind(SocketHandle, const SocketAddress&) override { return bindError; }
    int setNonBlocking(SocketHandle) override { return nonBlockingError; }

    ReceiveBuffer setReceiveBuffer(SocketHandle, int bytes) override {
        asked.push_back(bytes);
        return {receiveBufferError != 0 ? 0 : std::min(bytes, receiveBufferLimit),
                receiveBufferError};
    }

    // The queued datagrams first, in order; then receiveError, or the endless datagram
    // while that is 0.
    Reception receiveFrom(SocketHandle, std::uint8_t* buffer, int length,
                          SocketAddress& sender) override {
        ++receives;
        const bool fromQueue = !queued.empty();
        if (!fromQueue && receiveError != 0) {
            // Garbage where a careless platform might leave it; the endpoint must not keep it.
            sender.fill(0xEE);
            return {-1, receiveError};
        }
        const std::vector<std::uint8_t> datagram = fromQueue ? queued.front() : endless;
        if (fromQueue) {
            queued.pop_front();
        }
        const int bytes = std::min(length, static_cast<int>(datagram.size()));
        std::copy_n(datagram.begin(), bytes, buffer);
        sender.fill(nextSender);
        return {bytes, 0};
    }

    int sendTo(SocketHandle, const std::uint8_t* data, int length,
               const SocketAddress& remote) override {
        sentTo.push_back(remote);
        sent.emplace_back(data, data + length);
        return sendFails ? -1 : length;
    }

    void close(SocketHandle socket) override { calls.push_back("close " + std::to_string(socket)); }

    EventHandle createReadEvent() override {
        calls.push_back("createReadEvent");
        return event;
    }
    void closeReadEvent(EventHandle handle) override {
        calls.push_back("closeReadEvent " + std::to_string(handle));
    }
    int selectReadEvent(SocketHandle, EventHandle) override { return selectError; }
    std::intptr_t readiness(SocketHandle, EventHandle handle) override {
        return handle == event ? watched : noReadiness;
    }

    int socketError = 0;
    int bindError = 0;
    int nonBlockingError = 0;
    int selectError = 0;
    int receiveError = 0;
    int receiveBufferError = 0;
    int receiveBufferLimit = 1 << 30;
    std::deque<std::vector<std::uint8_t>> queued;
    std::vector<std::uint8_t> endless = {0x30, 0x30, 0x30};
    // What the loop's wait is handed; noReadiness leaves it nothing but its bound to end on.
    std::intptr_t watched = eventReadiness;
    bool sendFails = false;
    std::uint8_t nextSender = 0x11;
    int created = 0;
    std::vector<std::string> calls;
    int receives = 0;
    std::vector<int> asked;
    std::vector<SocketAddress> sentTo;
    std::vector<std::vector<std::uint8_t>> sent;
};

// Every endpoint a test makes while this lives uses the scripted sockets.
class InstalledSockets {
public:
    InstalledSockets() { setSocketApi(&api); }
    ~InstalledSockets() { setSocketApi(nullptr); }
    InstalledSockets(const InstalledSockets&) = delete;
    InstalledSockets& operator=(const InstalledSockets&) = delete;

    ScriptedSocketApi api;
};

}  // namespace VTR
