/*
 * Checks how a client derives held, pressed and released buttons from successive reports. A report
 * is stored with setReport and takes effect at update, which turns the current buttons into the
 * previous ones; the edges come from comparing those two words.
 */
#include "core/client.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

// One whole step: without the update, the queries would still describe the earlier reports.
void feed(Client& client, std::uint16_t buttons, std::uint16_t turbo = 0) {
    InputReport report;
    report.kind = inputReportKind;
    report.buttons = buttons;
    report.turbo = turbo;
    client.setReport(report);
    client.update();
}

TEST(Client, StartsEmpty) {
    const Client client;
    for (std::size_t slot = 0; slot < profileSlotCount; ++slot) {
        EXPECT_EQ(client.getSlot(slot), 0) << slot;
    }
    EXPECT_EQ(client.getReport(), InputReport{});
}

TEST(Client, FirstReportCountsEveryBitAsPressed) {
    Client client;
    feed(client, 0x0003);
    // Before the first report the previous word counts as 0, so both bits of 0x0003 are new and
    // there is nothing to release.
    EXPECT_EQ(client.isPressed(0xFFFF), 0x0003);
    EXPECT_EQ(client.isReleased(0xFFFF), 0);
}

TEST(Client, EdgeTestsFollowBothWords) {
    struct Case {
        std::uint16_t previous, current;
        bool held, pressed, released;
    };
    const Case cases[] = {
        {1, 1, true, false, false},
        {0, 0, false, false, false},
        {0, 1, true, true, false},
        {1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        Client client;
        feed(client, c.previous);
        feed(client, c.current);
        // The queries return the matching bits rather than a bool, hence the comparison with 0.
        EXPECT_EQ(client.isHeld(1) != 0, c.held) << c.previous << "->" << c.current;
        EXPECT_EQ(client.isPressed(1) != 0, c.pressed) << c.previous << "->" << c.current;
        EXPECT_EQ(client.isReleased(1) != 0, c.released) << c.previous << "->" << c.current;
    }
}

TEST(Client, UpdateShiftsTheStoredReport) {
    Client client;
    feed(client, 0x0001, 0x0400);
    InputReport next;
    next.buttons = 0x0002;
    next.touchX = 12;
    next.touchY = 34;
    client.setReport(next);
    // Before update the edges still describe the previous pair of reports.
    EXPECT_EQ(client.isPressed(0xFFFF), 0x0001);
    // Now 0x0001 is the previous word and 0x0002 the current one, so one bit is pressed and the
    // other released. The turbo bits are replaced, not merged: 0x0400 is gone.
    client.update();
    EXPECT_EQ(client.isPressed(0xFFFF), 0x0002);
    EXPECT_EQ(client.isReleased(0xFFFF), 0x0001);
    EXPECT_EQ(client.isTurbo(0xFFFF), 0);
    EXPECT_EQ(client.getTouchX(), 12);
    EXPECT_EQ(client.getTouchY(), 34);
}

// After a release of everything, buttons still held count as pressed again, and a button
// let go meanwhile makes no second release.
TEST(Client, ForgottenButtonsArePressedByTheNextReport) {
    Client client;
    feed(client, ButtonMask::a | ButtonMask::b);
    // Without this call the next report would give no press for a, which stayed down, and a
    // release for b.
    client.forgetButtons();
    EXPECT_EQ(client.isHeld(0xFFFF), 0);
    feed(client, ButtonMask::a);
    EXPECT_EQ(client.isPressed(0xFFFF), ButtonMask::a);
    EXPECT_EQ(client.isReleased(0xFFFF), 0);
}

}  // namespace
}  // namespace VTR
