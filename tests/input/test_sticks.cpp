/*
 * Checks how reported stick positions become joystick axes, key presses or mouse movement,
 * depending on the mode the profile sets for each stick. Reports go through translateSticks, which
 * updates axes and keys at once, while mouse movement waits for the timed calls of moveStickMouse.
 * The client keeps what the sticks hold between reports, and centreSticks undoes it. The results
 * are read from the recording injector and the recorded joystick states.
 */
#include "input/sticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/client.h"
#include "core/stick_report.h"
#include "input/joystick_bank.h"
#include "input/translate.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Records = std::vector<InputRecord>;
using Axes = std::vector<std::int32_t>;

// A press goes by scan code (0x0008), and a release adds 0x0002 to that.
constexpr std::uint32_t press = 0x0008;
constexpr std::uint32_t release = 0x000A;
constexpr KeyCode keyW = 0x57;
constexpr KeyCode keyS = 0x53;
constexpr KeyCode keyA = 0x41;
constexpr KeyCode keyD = 0x44;

class Sticks : public ::testing::Test {
protected:
    void SetUp() override {
        client.setSlot(Slot::joy, 2);
        // The four direction slots follow each other as up, down, left, right, so W, S, A and D
        // are assigned in that order.
        for (std::size_t direction = 0; direction < 4; ++direction) {
            client.setSlot(Slot::leftStickKeys + direction,
                           std::vector<KeyCode>{keyW, keyS, keyA, keyD}[direction]);
        }
    }

    // Returns the records made by this one report, as earlier ones are cleared first. A stick that
    // is left out counts as centred.
    Records move(StickPosition left, StickPosition right = {}, std::int64_t now = 0) {
        doubles.injector.records.clear();
        StickReport report;
        report.sticks = {left, right};
        translateSticks(client, bank, report, now);
        return doubles.injector.records;
    }

    // Axes 0 to 7 of every state sent to the joystick driver, in order.
    std::vector<Axes> statesSent() const {
        std::vector<Axes> states;
        for (const RecordingDeviceIo::Control& control : doubles.device.controls) {
            Axes axes(8);
            // The axes start 5 bytes into the state, and eight of 4 bytes each make 32. They are
            // copied because that offset is not aligned for 32-bit reads.
            std::memcpy(axes.data(), control.input.data() + 5, 32);
            states.push_back(axes);
        }
        return states;
    }

    // Comes before the bank so that it is still there when the bank's joysticks close their
    // devices.
    InstalledDoubles doubles;
    JoystickBank bank;
    Client client;
};

// Each step of a stick moves an axis by 129 from here: 127 gives 16384 + 16383 = 32767, -127 gives
// 1, and -64 gives 16384 - 8256 = 8128.
constexpr std::int32_t c = 0x4000;  // a centred axis

TEST_F(Sticks, JoystickModeSetsAxesZeroOneAndThreeFourOfTheProfilesJoystick) {
    client.setSlot(Slot::leftStick, StickMode::joystick);
    client.setSlot(Slot::rightStick, StickMode::joystick);
    move({127, -127}, {-64, 1});
    move({127, -127}, {-64, 1});  // the page repeats a held stick: nothing new to send
    move({0, 0}, {-127, 127});
    EXPECT_EQ(doubles.device.opened, std::vector<std::string>{"\\\\.\\PPJoyIOCTL3"});
    // The left stick drives axes 0 and 1 and the right one 3 and 4, with axis 2 left centred.
    // Three reports add two states, as the repeated one is not sent.
    EXPECT_EQ(statesSent(), (std::vector<Axes>{
                                {c, c, c, c, c, c, c, c},               // made centred
                                {32767, 1, c, 8128, c + 129, c, c, c},  // one state a message
                                {c, c, c, 1, 32767, c, c, c},
                            }));
    EXPECT_TRUE(client.held().usesJoystick(2));

    centreSticks(client, bank);
    EXPECT_EQ(statesSent().back(), (Axes{c, c, c, c, c, c, c, c}));
    EXPECT_EQ(statesSent().size(), 4u);
}

TEST_F(Sticks, KeysArePressedPastHalfADeflectionAndReleasedBelowIt) {
    client.setSlot(Slot::leftStick, StickMode::keys);
    EXPECT_EQ(move({0, -63}), Records{});
    // Half of 127 is 63.5, so 63 does not press yet and 64 does. Up is negative.
    EXPECT_EQ(move({0, -64}), Records{keyRecord(keyW, press)});
    EXPECT_EQ(move({80, -100}), Records{keyRecord(keyD, press)});
    // Changes go out direction by direction, up, down, left, right, so releases and presses are
    // mixed and not sorted into groups. W stayed down through the previous report, which is why it
    // is released here.
    EXPECT_EQ(move({-90, 100}), (Records{keyRecord(keyW, release), keyRecord(keyS, press),
                                         keyRecord(keyA, press), keyRecord(keyD, release)}));
    EXPECT_TRUE(client.held().holds({keyS, 0}));
    EXPECT_EQ(move({0, 0}), (Records{keyRecord(keyS, release), keyRecord(keyA, release)}));
    EXPECT_TRUE(client.held().empty());
    EXPECT_TRUE(doubles.device.controls.empty());
}

TEST_F(Sticks, WhatAStickMadeIsUndoneWhenTheProfileChangesUnderIt) {
    client.setSlot(Slot::leftStick, StickMode::keys);
    move({0, 127});
    client.setSlot(Slot::leftStick, StickMode::joystick);
    // The stick has not moved, but its mode has: the same report must release S before the
    // position goes to axis 1.
    EXPECT_EQ(move({0, 127}), Records{keyRecord(keyS, release)});
    EXPECT_EQ(statesSent().back(), (Axes{c, 32767, c, c, c, c, c, c}));
    client.setSlot(Slot::leftStick, StickMode::none);
    move({0, 127});
    EXPECT_EQ(statesSent().back(), (Axes{c, c, c, c, c, c, c, c}));

    client.setSlot(Slot::leftStick, StickMode::keys);
    move({-127, 0});
    doubles.injector.records.clear();
    releaseUnmapped(client, bank);  // the page's edits let go of keys no button holds, but this
    EXPECT_EQ(doubles.injector.records, Records{});
    // With the mode already gone, the release of A can come only from what the stick is remembered
    // to hold, not from the current profile.
    client.setSlot(Slot::leftStick, StickMode::none);
    doubles.injector.records.clear();
    centreSticks(client, bank);  // releases what the stick pressed under the old mode
    EXPECT_EQ(doubles.injector.records, Records{keyRecord(keyA, release)});
    EXPECT_TRUE(client.held().empty());
}

TEST_F(Sticks, MouseModeMovesFasterTheFurtherTheStickGoesAndCarriesFractions) {
    client.setSlot(Slot::rightStick, StickMode::mouse);
    EXPECT_FALSE(sticksMoveMouse(client));
    // The report merely records the position and the time. Movement made here would depend on how
    // often the page sends.
    EXPECT_EQ(move({}, {127, 0}, 1000), Records{});  // moves with the loop's steps, not here
    EXPECT_TRUE(sticksMoveMouse(client));
    struct Step {
        std::int64_t at;
        StickPosition right;
        Records made;
    };
    // Full deflection is 1.2 pixels a millisecond, and speed grows with the square of the
    // distance, so 64 gives about 2.4 in 8 ms. In the last step 50 ms make 60 pixels along the
    // diagonal, about 42.4 on each axis. The upward fractions kept from before, about 0.74, bring
    // y down to 41.
    const Step steps[] = {
        {1008, {127, 0}, {mouseRecord(0x0001, 9, 0)}},   // 9.6 pixels
        {1016, {127, 0}, {mouseRecord(0x0001, 10, 0)}},  // 9.6 and the 0.6 left over
        {1024, {0, -64}, {mouseRecord(0x0001, 0, -2)}},  // a quarter of the speed at half
        {1032, {0, -16}, {}},                            // creeping: 0.15 pixels a step
        {1040, {0, -16}, {}},
        {2040, {-127, 127}, {mouseRecord(0x0001, -42, 41)}},  // a long pause counts as 50 ms
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        // The report comes 8 ms before the step and does not restart the clock: in the last case
        // the pause is measured from the step at 1040, or just 8 ms would be counted.
        move({}, step.right, step.at - 8);
        doubles.injector.records.clear();
        moveStickMouse(client, step.at);
        EXPECT_EQ(doubles.injector.records, step.made);
    }
    // A centred stick ends the need for timed steps, so the loop can tell when to stop asking.
    move({}, {}, 2100);
    EXPECT_FALSE(sticksMoveMouse(client));
}

}  // namespace
}  // namespace VTR
