#include "net/web/handoff_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace VTR {
namespace {

TEST(HandoffQueue, RefusesWhenFullAndGivesBackInOrder) {
    HandoffQueue<int, 4> queue;
    int item = 0;
    EXPECT_FALSE(queue.pop(item));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(queue.push(i));
    }
    EXPECT_FALSE(queue.push(5));
    ASSERT_TRUE(queue.pop(item));
    EXPECT_EQ(item, 1);
    EXPECT_TRUE(queue.push(5));
    for (int expected = 2; expected <= 5; ++expected) {
        ASSERT_TRUE(queue.pop(item));
        EXPECT_EQ(item, expected);
    }
    EXPECT_FALSE(queue.pop(item));
}

// One thread fills while another empties, through many wraps of the indices.
TEST(HandoffQueue, LosesNothingBetweenTwoThreads) {
    HandoffQueue<int, 64> queue;
    constexpr int count = 200000;
    std::thread producer([&queue] {
        for (int i = 0; i < count; ++i) {
            while (!queue.push(i)) {
                std::this_thread::yield();
            }
        }
    });
    int expected = 0;
    while (expected < count) {
        int item = -1;
        if (!queue.pop(item)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(item, expected);
        ++expected;
    }
    producer.join();
}

}  // namespace
}  // namespace VTR
