#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "core/loop_wait.h"
#include "core/wake_sources.h"
#include "net/udp_endpoint.h"

namespace VTR {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// A pipe's read end, which counts its ready() calls and drains what was written.
class PipeSource final : public WakeSource {
public:
    PipeSource() { EXPECT_EQ(pipe2(ends, O_NONBLOCK), 0); }
    ~PipeSource() override {
        removeWakeSource(*this);
        close(ends[0]);
        close(ends[1]);
    }
    PipeSource(const PipeSource&) = delete;
    PipeSource& operator=(const PipeSource&) = delete;

    void poke() { ASSERT_EQ(write(ends[1], "x", 1), 1); }

    WakeWatch watch() override { return {ends[0], false, timeoutMs}; }
    void ready() override {
        ++readyCalls;
        char byte;
        while (read(ends[0], &byte, 1) == 1) {
        }
        if (removeWhenReady) {
            removeWakeSource(*this);
        }
    }

    int readyCalls = 0;
    int timeoutMs = -1;
    bool removeWhenReady = false;

private:
    int ends[2] = {-1, -1};
};

double timedWait(WakeCause& cause, int limitMs = loopWaitLimitMs) {
    const Clock::time_point start = Clock::now();
    cause = waitForWork(UdpEndpoint::noReadiness, false, limitMs);
    return Milliseconds(Clock::now() - start).count();
}

TEST(LoopWaitSources, AReadySourceEndsTheWaitAndIsRunOnce) {
    PipeSource source;
    addWakeSource(source);
    addWakeSource(source);
    source.poke();
    WakeCause cause = WakeCause::datagram;
    timedWait(cause);
    EXPECT_EQ(cause, WakeCause::other);
    EXPECT_EQ(source.readyCalls, 1);  // run for its descriptor: it has no time-out
    // Drained, it lets the wait sit out its bound and is not run again.
    EXPECT_GE(timedWait(cause, 50), 45.0);
    EXPECT_EQ(source.readyCalls, 1);
}

TEST(LoopWaitSources, ASourcesTimeOutShortensTheWaitAndRunsIt) {
    PipeSource source;
    source.timeoutMs = 20;
    addWakeSource(source);
    WakeCause cause = WakeCause::datagram;
    const double waited = timedWait(cause);
    EXPECT_GE(waited, 18.0);
    EXPECT_LT(waited, loopWaitLimitMs * 0.9);
    EXPECT_EQ(source.readyCalls, 1);
}

TEST(LoopWaitSources, ASourceThatRemovesItselfAndOneRemovedLeaveTheNextWait) {
    PipeSource first;
    PipeSource second;
    first.removeWhenReady = true;
    addWakeSource(first);
    addWakeSource(second);
    first.poke();
    WakeCause cause;
    timedWait(cause);
    EXPECT_EQ(first.readyCalls, 1);
    EXPECT_EQ(wakeSources().size(), 1u);
    removeWakeSource(second);
    second.poke();
    EXPECT_GE(timedWait(cause, 50), 45.0);
    EXPECT_EQ(second.readyCalls, 0);
}

}  // namespace
}  // namespace VTR
