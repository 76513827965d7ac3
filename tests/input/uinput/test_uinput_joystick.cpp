/*
 * Checks how a joystick is described to uinput and how the difference between two joystick states
 * becomes evdev events. No device is involved: addJoystickChanges compares a before and an after
 * state and fills a batch that the tests read back. Changed buttons come first in button order,
 * then changed axes held to their range, then one sync, and an unchanged state leaves the batch
 * empty. The tests build their states from uinputJoystickStartState, so only what they alter can
 * produce events.
 */
#include "input/uinput/uinput_joystick.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

using Events = std::vector<EvdevEvent>;

TEST(UinputJoystick, SetupNamesTheNumberAndDeclaresTwentyButtonsAndEightCentredAxes) {
    const UinputSetup setup = uinputJoystickSetup(3);
    EXPECT_EQ(setup.name, "Vantrel Joystick 3");
    EXPECT_EQ(uinputJoystickSetup(15).name, "Vantrel Joystick 15");
    EXPECT_EQ(setup.bus, 0x06);
    EXPECT_EQ(setup.vendor, 0x5654);
    EXPECT_EQ(setup.product, 0x0001);
    EXPECT_EQ(setup.version, 0x0100);
    // The buttons lie in two blocks of codes: 0 to 11 start at 0x120, and 12 to 19 start at 0x2C0.
    // Button 12 is therefore 0x2C0 and not 0x12C.
    EXPECT_EQ(setup.keys, (std::vector<std::uint16_t>{
                              0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x126,
                              0x127, 0x128, 0x129, 0x12A, 0x12B,  // BTN_TRIGGER..BTN_BASE6
                              0x2C0, 0x2C1, 0x2C2, 0x2C3, 0x2C4, 0x2C5, 0x2C6,
                              0x2C7,  // BTN_TRIGGER_HAPPY1..8
                          }));
    EXPECT_TRUE(setup.relativeAxes.empty());
    EXPECT_TRUE(setup.properties.empty());
    std::vector<UinputAxis> axes;
    for (std::uint16_t code = 0; code < 8; ++code) {  // ABS_X..ABS_RUDDER
        // The axis runs from 1, not 0, to 32767 and starts at 0x4000, which is 16384, its exact
        // middle: (1 + 32767) / 2.
        axes.push_back({code, 1, 32767, 0x4000});
    }
    EXPECT_EQ(setup.absoluteAxes, axes);
}

// Starts from the device's own first state, so the axes match and only buttons can differ. The
// numbers index the digital array directly and have to be 0 to 19.
JoystickState withButtons(const std::vector<unsigned>& pressed) {
    JoystickState state = uinputJoystickStartState();
    for (const unsigned button : pressed) {
        state.digital[button] = 1;
    }
    return state;
}

TEST(UinputJoystick, ButtonChangesBecomeKeyEventsAndOneSync) {
    struct Case {
        const char* what;
        std::vector<unsigned> before;
        std::vector<unsigned> after;
        Events events;
    };
    // The cases at 11 and 12 sit on either side of the jump between the two code blocks. The case
    // with {5, 3} shows that events follow the button number and not the order of pressing.
    const std::vector<Case> cases = {
        {"nothing changes", {}, {}, {}},
        {"held buttons stay held", {3, 5}, {3, 5}, {}},
        {"press", {}, {0}, {keyEvent(0x120, 1), syncEvent()}},
        {"release", {0}, {}, {keyEvent(0x120, 0), syncEvent()}},
        {"last classic button", {}, {11}, {keyEvent(0x12B, 1), syncEvent()}},
        {"first of the upper block", {}, {12}, {keyEvent(0x2C0, 1), syncEvent()}},
        {"last button", {}, {19}, {keyEvent(0x2C7, 1), syncEvent()}},
        {"second button joins the first", {3}, {3, 5}, {keyEvent(0x125, 1), syncEvent()}},
        {"two at once, in button order",
         {},
         {5, 3},
         {keyEvent(0x123, 1), keyEvent(0x125, 1), syncEvent()}},
        {"one up, one down", {3}, {5}, {keyEvent(0x123, 0), keyEvent(0x125, 1), syncEvent()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh batch for each case, so events of an earlier comparison cannot show up in this
        // one.
        EvdevBatch batch;
        addJoystickChanges(withButtons(c.before), withButtons(c.after), batch);
        EXPECT_EQ(Events(batch.view().begin(), batch.view().end()), c.events);
    }
}

TEST(UinputJoystick, AnyNonZeroButtonByteIsPressed) {
    JoystickState after = uinputJoystickStartState();
    // The byte 0xFF has to be sent as the key value 1, not as 255.
    after.digital[2] = 0xFF;
    EvdevBatch batch;
    addJoystickChanges(withButtons({}), after, batch);
    EXPECT_EQ(Events(batch.view().begin(), batch.view().end()),
              (Events{keyEvent(0x122, 1), syncEvent()}));
    EvdevBatch none;
    // Here the byte goes from 1 to 0xFF. Both mean pressed, so comparing raw bytes would wrongly
    // send a second press.
    addJoystickChanges(withButtons({2}), after, none);
    EXPECT_TRUE(none.empty());
}

TEST(UinputJoystick, AxisChangesAreHeldToTheRange) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
        Events events;
    };
    // Both states are clamped before they are compared. Going from 1 to -16382 compares 1 with 1
    // and sends nothing, while 0x4000 to -16382 sends 1.
    const std::vector<Case> cases = {
        {0x4000, 0x4000, {}},
        {0x4000, 32767, {{0x03, 0x06, 32767}, syncEvent()}},
        {0x4000, 1, {{0x03, 0x06, 1}, syncEvent()}},
        {0x4000, -16382, {{0x03, 0x06, 1}, syncEvent()}},  // what setAxis(-50) stores
        {0x4000, 41613, {{0x03, 0x06, 32767}, syncEvent()}},
        {1, -16382, {}},  // both below: the device already shows the minimum
        {32767, 41613, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        JoystickState before = uinputJoystickStartState();
        JoystickState after = before;
        // Only axis 6 differs between the two states, and its index is also its event code, 0x06.
        before.analog[6] = c.before;
        after.analog[6] = c.after;
        EvdevBatch batch;
        addJoystickChanges(before, after, batch);
        EXPECT_EQ(Events(batch.view().begin(), batch.view().end()), c.events);
    }
}

TEST(UinputJoystick, EveryButtonAndAxisChangingAtOnceFitsOneBatch) {
    JoystickState after = uinputJoystickStartState();
    for (auto& button : after.digital) {
        button = 1;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        // 100 lies within 1 to 32767 and differs from the starting 0x4000, so each of the eight
        // axes changes and none is clamped.
        after.analog[i] = 100;
    }
    EvdevBatch batch;
    addJoystickChanges(uinputJoystickStartState(), after, batch);
    // 20 buttons, 8 axes and one sync make 29, so a batch has to hold at least that many. The
    // indexes below check the ends of the three parts: 19 is the last button, 27 the last axis and
    // 28 the sync.
    ASSERT_EQ(batch.view().size(), 29u);
    EXPECT_EQ(batch.view()[19], keyEvent(0x2C7, 1));
    EXPECT_EQ(batch.view()[27], (EvdevEvent{0x03, 0x07, 100}));
    EXPECT_EQ(batch.view()[28], syncEvent());
}

}  // namespace
}  // namespace VTR
