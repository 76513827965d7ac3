// The window-message half of the loop's wait, which only Windows has.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {
namespace {

using Clock = std::chrono::steady_clock;

double timedMessageWait(bool messages) {
    const Clock::time_point start = Clock::now();
    waitForWork(UdpEndpoint::noReadiness, messages);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void drainMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(LoopWaitMessages, WaitingMessageEndsTheWaitOnlyWhenMessagesCount) {
    drainMessages();
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0));
    EXPECT_LT(timedMessageWait(true), loopWaitLimitMs / 2.0);
    EXPECT_GE(timedMessageWait(false), loopWaitLimitMs * 0.9);  // --console: no pump
    drainMessages();
    EXPECT_GE(timedMessageWait(true), loopWaitLimitMs * 0.9);
}

// The pump takes one message per step; others it has already looked past must still count.
TEST(LoopWaitMessages, MessageAlreadySeenButQueuedEndsTheWait) {
    drainMessages();
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0));
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP + 1, 0, 0));
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_LT(timedMessageWait(true), loopWaitLimitMs / 2.0);
    drainMessages();
}

}  // namespace
}  // namespace VTR
