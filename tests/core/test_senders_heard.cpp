#include "core/senders_heard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VTR {
namespace {

DatagramBytes report(std::uint8_t profile, std::uint16_t buttons, std::uint8_t x = 0,
                     std::uint8_t y = 0) {
    return {0x30,
            profile,
            static_cast<std::uint8_t>(buttons & 0xFF),
            static_cast<std::uint8_t>(buttons >> 8),
            0,
            0,
            0,
            0,
            0,
            x,
            y};
}

constexpr DatagramBytes echo{0xFF, 1, 2, 3};
constexpr Sender handheld{0xC0A80114, 5000};

TEST(SendersHeard, RecordsEachSenderOnceWithItsLatestState) {
    SendersHeard table;
    EXPECT_TRUE(table.record(handheld, report(7, 0x0001, 10, 20), true, 100));
    EXPECT_FALSE(table.record(Sender{0xC0A80114, 5001}, report(3, 0), true, 150));
    EXPECT_FALSE(table.record(handheld, echo, true, 200));
    ASSERT_EQ(table.size(), 2u);
    const HeardSender& first = table[table.find(handheld)];
    EXPECT_EQ(first.profileNumber, 7);
    EXPECT_EQ(first.buttons, 0x0001);
    EXPECT_EQ(first.touchX, 10);
    EXPECT_EQ(first.touchY, 20);
    EXPECT_EQ(first.lastHeard, 200);
    EXPECT_EQ(first.datagrams, 2u);
    EXPECT_TRUE(first.allowed);
    EXPECT_EQ(table.find(Sender{0xC0A80114, 5002}), 2u);
}

// Only a change of what is held or touched counts, so a picture is redrawn that often.
TEST(SendersHeard, ChangeIsReportedOnlyWhenButtonsOrTouchDiffer) {
    const struct {
        DatagramBytes bytes;
        bool changed;
    } steps[] = {
        {report(1, 0x0000), false},
        {report(1, 0x0040), true},
        {report(1, 0x0040), false},
        {report(2, 0x0040), false},
        {report(1, 0x0040, 5), true},
        {report(1, 0x0040, 5, 6), true},
        {echo, false},
        {report(1, 0x0000, 5, 6), true},
    };
    SendersHeard table;
    std::int64_t now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(now);
        EXPECT_EQ(table.record(handheld, step.bytes, true, now += 16), step.changed);
    }
}

TEST(SendersHeard, RefusedSendersAreListedWithoutState) {
    SendersHeard table;
    EXPECT_FALSE(table.record(handheld, report(9, 0x0FFF, 100, 100), false, 10));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FALSE(table[0].allowed);
    EXPECT_EQ(table[0].profileNumber, 9);
    EXPECT_EQ(table[0].buttons, 0);
    EXPECT_EQ(table[0].touchX, 0);
}

TEST(SendersHeard, FullTableReplacesTheSenderSilentLongest) {
    SendersHeard table;
    for (std::uint16_t port = 0; port < SendersHeard::capacity; ++port) {
        table.record(Sender{1, port}, echo, true, 1000 + port);
    }
    table.record(Sender{1, 0}, echo, true, 5000);  // port 1 is now the one silent longest
    table.record(Sender{2, 77}, echo, false, 6000);
    EXPECT_EQ(table.size(), 16u);
    EXPECT_EQ(table.find(Sender{1, 1}), table.size());
    EXPECT_LT(table.find(Sender{1, 0}), table.size());
    const HeardSender& newcomer = table[table.find(Sender{2, 77})];
    EXPECT_EQ(newcomer.datagrams, 1u);
    EXPECT_FALSE(newcomer.allowed);
}

// 60 reports in a second read as 60 during the next second, then 0 after a silent one.
TEST(SendersHeard, ReportsPerSecondIsTheLatestWholeSecond) {
    SendersHeard table;
    for (int i = 0; i < 60; ++i) {
        table.record(handheld, report(1, 0), true, 10000 + i * 16);
    }
    table.record(handheld, echo, true, 10990);  // echoes are no reports
    const HeardSender& heard = table[0];
    const struct {
        std::int64_t now;
        int rate;
    } readings[] = {{10500, 0}, {11000, 60}, {11999, 60}, {12000, 0}};
    for (const auto& reading : readings) {
        SCOPED_TRACE(reading.now);
        EXPECT_EQ(SendersHeard::reportsPerSecond(heard, reading.now), reading.rate);
    }
    table.record(handheld, report(1, 0), true, 11100);  // starts the next second
    EXPECT_EQ(SendersHeard::reportsPerSecond(heard, 11500), 60);
}

// A report after more than a second of silence starts the count afresh: the second before
// the silence is no rate of now.
TEST(SendersHeard, RateAfterASilentGapStartsFromNothing) {
    SendersHeard table;
    for (int i = 0; i < 60; ++i) {
        table.record(handheld, report(1, 0), true, 10000 + i * 16);
    }
    table.record(handheld, report(1, 0), true, 15000);
    const HeardSender& heard = table[0];
    EXPECT_EQ(SendersHeard::reportsPerSecond(heard, 15500), 0);
    EXPECT_EQ(SendersHeard::reportsPerSecond(heard, 16000), 1);
}

}  // namespace
}  // namespace VTR
