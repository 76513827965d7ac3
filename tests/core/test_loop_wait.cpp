#include "core/loop_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "net/udp_endpoint.h"
#include "tests/net/free_port.h"
#include "tools/handheld/udp_client.h"

namespace VTR {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Whether a datagram ended the wait, which no time-out can pass for, however loaded the
// machine is.
bool endedByDatagram(const UdpEndpoint& endpoint) {
    return waitForWork(endpoint.readiness(), false) == WakeCause::datagram;
}

double timedWait(const UdpEndpoint& endpoint) {
    const Clock::time_point start = Clock::now();
    waitForWork(endpoint.readiness(), false);
    return Milliseconds(Clock::now() - start).count();
}

class LoopWait : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(endpoint.open(freePort()), 0);
        ASSERT_EQ(handheld.open("127.0.0.1", endpoint.getPort()), 0);
    }

    // Loopback queues each datagram before its send returns, so it waits before the wait starts.
    void sendQueued(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(handheld.send({0xFF, static_cast<std::uint8_t>(i)}), 2);
        }
    }

    int receive() {
        std::uint8_t buffer[11];
        return endpoint.receive(buffer, sizeof buffer);
    }

    UdpEndpoint endpoint;
    UdpClient handheld;
};

TEST_F(LoopWait, ReadinessExistsOnlyWhileOpen) {
    EXPECT_NE(endpoint.readiness(), UdpEndpoint::noReadiness);
    endpoint.close();
    EXPECT_EQ(endpoint.readiness(), UdpEndpoint::noReadiness);
}

TEST_F(LoopWait, NothingToWaitForTakesTheWholeBound) {
    EXPECT_GE(timedWait(endpoint), loopWaitLimitMs * 0.9);
    endpoint.close();
    EXPECT_GE(timedWait(endpoint), loopWaitLimitMs * 0.9);
}

// Each receive takes one datagram, so each queued one must end one wait; once the queue is
// empty the wait must sleep again, not return at once for a signal already consumed.
TEST_F(LoopWait, EveryQueuedDatagramEndsOneWaitAndTheLastLeavesNoSignal) {
    sendQueued(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(endedByDatagram(endpoint)) << "datagram " << i;
        EXPECT_EQ(receive(), 2);
    }
    EXPECT_EQ(receive(), -1);
    EXPECT_GE(timedWait(endpoint), loopWaitLimitMs * 0.9);
}

TEST_F(LoopWait, EveryOpenWatchesTheNewSocket) {
    const std::uint16_t newPort = freePort();
    ASSERT_EQ(endpoint.open(newPort), 0);
    ASSERT_EQ(handheld.open("127.0.0.1", newPort), 0);
    EXPECT_GE(timedWait(endpoint), loopWaitLimitMs * 0.9);
    sendQueued(1);
    EXPECT_TRUE(endedByDatagram(endpoint));
    EXPECT_EQ(receive(), 2);
}

}  // namespace
}  // namespace VTR
