/*
 * Plays a handheld against a running server over UDP on 127.0.0.1. Sends and receives go through
 * one client socket, and echo requests serve as markers: an answered echo tells settle() that
 * earlier datagrams were handled, and tells waitUntilServing() that the server reads its socket.
 */
#include "tests/e2e/loopback_handheld.h"

#include <gtest/gtest.h>

#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so 0.4 ms left becomes a wait of 1 ms and not 0; a deadline already passed gives
    // 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

LoopbackHandheld::LoopbackHandheld(std::uint16_t serverPort) {
    if (client.open("127.0.0.1", serverPort) != 0) {
        ADD_FAILURE() << client.lastError();
    }
}

void LoopbackHandheld::send(const Bytes& bytes) {
    // ASSERT_EQ returns from this function only; the caller carries on with the failure recorded.
    ASSERT_EQ(client.send(bytes), static_cast<int>(bytes.size())) << client.lastError();
}

void LoopbackHandheld::sendReport(std::uint8_t profile, std::uint16_t buttons, int touchX,
                                  int touchY) {
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = profile;
    report.buttons = buttons;
    // The touch point is cut to one byte for each axis, so 256 would be sent as 0.
    report.touchX = static_cast<std::uint8_t>(touchX);
    report.touchY = static_cast<std::uint8_t>(touchY);
    send(makeInputReport(report));
}

bool LoopbackHandheld::settle() {
    send(makeEchoRequest({0x42}));
    // Replies to earlier reports may still be queued, so others are read and dropped until the
    // echo marked 0x42 comes. Each receive has its own limit; the first that brings nothing ends
    // the loop.
    for (auto reply = receive(); reply; reply = receive()) {
        if (reply->size() == 11 && (*reply)[0] == 0xFF && (*reply)[1] == 0x42) {
            return true;
        }
    }
    ADD_FAILURE() << "no echo: the server stopped serving";
    return false;
}

std::optional<Bytes> LoopbackHandheld::receive(std::chrono::milliseconds limit) {
    auto datagram = client.receive(static_cast<int>(limit.count()));
    if (!datagram) {
        return std::nullopt;
    }
    return std::move(datagram->bytes);
}

std::vector<Bytes> LoopbackHandheld::receiveAll(std::chrono::milliseconds limit) {
    std::vector<Bytes> all;
    const auto deadline = Clock::now() + limit;
    // The deadline is fixed once, so each datagram shortens the next wait and a steady stream
    // cannot extend the total.
    while (auto datagram = client.receive(millisecondsUntil(deadline))) {
        all.push_back(std::move(datagram->bytes));
    }
    return all;
}

bool waitUntilServing(ServerProcess& server, std::uint16_t port, std::chrono::milliseconds limit) {
    LoopbackHandheld probe(port);
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (!server.isRunning()) {
            ADD_FAILURE() << "the server ended before it answered; its error stream:\n"
                          << server.standardError();
            return false;
        }
        // Sent anew each round, because a datagram that arrives before the server has opened its
        // port is lost.
        probe.send(makeEchoRequest({}));
        if (probe.receive(100ms)) {
            return true;
        }
    }
    ADD_FAILURE() << "no echo from port " << port << " within " << limit.count()
                  << " ms; the server's error stream:\n"
                  << server.standardError();
    return false;
}

}  // namespace VTR::E2E
