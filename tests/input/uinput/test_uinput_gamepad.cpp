/*
 * Checks how joystick states turn into gamepad events. addGamepadChanges compares a state with
 * what the pad last showed, adds events for the differences to a batch, and returns what the pad
 * shows now, which the next call needs as its input. Buttons 0 to 10 become keys, 11 and 12 the
 * triggers and 13 to 16 the hat, while joystick axes 0, 1, 3 and 4 move the sticks. The helpers
 * build states from lists of pressed buttons and play them in turn, so a test can look at the
 * events of the last step.
 */
#include "input/uinput/uinput_gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

using Events = std::vector<EvdevEvent>;

// An absolute axis event, type 0x03, for the triggers, sticks and hat; keyEvent is its counterpart
// for buttons.
EvdevEvent axisEvent(std::uint16_t code, std::int32_t value) {
    return {0x03, code, value};
}

// As a joystick sends it: every axis at the centre.
JoystickState centredState() {
    JoystickState state{};
    for (std::size_t axis = 0; axis < 8; ++axis) {  // a packed member binds to no reference
        // 0x4000 is the joystick value that a stick shows as 0. Left at zero, the axes would read
        // as fully deflected, -32768, and add stick events to each test.
        state.analog[axis] = 0x4000;
    }
    return state;
}

// Takes joystick button numbers as indexes into digital. The sticks stay centred, so only the
// buttons cause events.
JoystickState withButtons(const std::vector<unsigned>& pressed) {
    JoystickState state = centredState();
    for (const unsigned button : pressed) {
        state.digital[button] = 1;
    }
    return state;
}

// The pad after the states in turn, from the one it is made in; the events of the last.
struct PadRun {
    // Starts out as a pad at rest, with nothing held and the hat at 0, 0.
    GamepadShown shown;
    Events last;
};

PadRun afterStates(const std::vector<std::vector<unsigned>>& states) {
    PadRun run;
    for (const std::vector<unsigned>& pressed : states) {
        // A new batch for each state, and assign replaces the old events, so last ends up with the
        // final step only, while shown carries over from step to step.
        EvdevBatch batch;
        run.shown = addGamepadChanges(run.shown, withButtons(pressed), batch);
        run.last.assign(batch.view().begin(), batch.view().end());
    }
    return run;
}

TEST(UinputGamepad, SetupIsTheXbox360PadsNamedByNumber) {
    const UinputSetup setup = uinputGamepadSetup(2);
    EXPECT_EQ(setup.name, "Vantrel Gamepad 2");
    EXPECT_EQ(uinputGamepadSetup(15).name, "Vantrel Gamepad 15");
    EXPECT_EQ(setup.bus, 0x03);
    EXPECT_EQ(setup.vendor, 0x045E);
    EXPECT_EQ(setup.product, 0x028E);
    EXPECT_EQ(setup.version, 0x0110);
    // The pad has neither relative axes nor device properties; its sticks, triggers and hat are
    // all absolute axes.
    EXPECT_TRUE(setup.relativeAxes.empty());
    EXPECT_TRUE(setup.properties.empty());
}

// Each joystick button pressed alone from rest, then released.
TEST(UinputGamepad, EachButtonPressAndReleaseWritesItsControlAndASync) {
    struct Case {
        unsigned button;
        EvdevEvent press;
        EvdevEvent release;
    };
    // A trigger is a button on the joystick but an axis on the pad, so it jumps between 0 and 255.
    // A hat direction gives -1 for up and left and 1 for down and right.
    const std::vector<Case> cases = {
        {0, keyEvent(0x130, 1), keyEvent(0x130, 0)},     // BTN_SOUTH
        {1, keyEvent(0x131, 1), keyEvent(0x131, 0)},     // BTN_EAST
        {2, keyEvent(0x133, 1), keyEvent(0x133, 0)},     // BTN_NORTH
        {3, keyEvent(0x134, 1), keyEvent(0x134, 0)},     // BTN_WEST
        {4, keyEvent(0x136, 1), keyEvent(0x136, 0)},     // BTN_TL
        {5, keyEvent(0x137, 1), keyEvent(0x137, 0)},     // BTN_TR
        {6, keyEvent(0x13A, 1), keyEvent(0x13A, 0)},     // BTN_SELECT
        {7, keyEvent(0x13B, 1), keyEvent(0x13B, 0)},     // BTN_START
        {8, keyEvent(0x13C, 1), keyEvent(0x13C, 0)},     // BTN_MODE
        {9, keyEvent(0x13D, 1), keyEvent(0x13D, 0)},     // BTN_THUMBL
        {10, keyEvent(0x13E, 1), keyEvent(0x13E, 0)},    // BTN_THUMBR
        {11, axisEvent(0x02, 255), axisEvent(0x02, 0)},  // ABS_Z
        {12, axisEvent(0x05, 255), axisEvent(0x05, 0)},  // ABS_RZ
        {13, axisEvent(0x11, -1), axisEvent(0x11, 0)},   // ABS_HAT0Y up
        {14, axisEvent(0x11, 1), axisEvent(0x11, 0)},    // down
        {15, axisEvent(0x10, -1), axisEvent(0x10, 0)},   // ABS_HAT0X left
        {16, axisEvent(0x10, 1), axisEvent(0x10, 0)},    // right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("JOY_" + std::to_string(c.button));
        EXPECT_EQ(afterStates({{c.button}}).last, (Events{c.press, syncEvent()}));
        // The second, empty state lets the button go.
        const PadRun released = afterStates({{c.button}, {}});
        EXPECT_EQ(released.last, (Events{c.release, syncEvent()}));
        // After the release, what is shown equals the state at rest, so no trace of the press can
        // affect a later step.
        EXPECT_EQ(released.shown, GamepadShown{});
    }
}

// The joystick has these buttons but the pad has nothing for them. The batch stays empty, without
// even a sync, so no empty frame is sent.
TEST(UinputGamepad, ButtonsWithoutAControlWriteNothing) {
    for (const unsigned button : {17u, 18u, 19u}) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(afterStates({{button}}).last.empty());
        EXPECT_TRUE(afterStates({{button}, {}}).last.empty());
    }
}

TEST(UinputGamepad, SeveralChangesAtOnceGoInOneBatch) {
    // Events come in a fixed order, keys, triggers, hat x, hat y, whatever the order in which the
    // buttons are listed: 13 and 16 are pressed together, and the x axis comes first.
    EXPECT_EQ(afterStates({{0, 11, 16, 13}}).last,
              (Events{keyEvent(0x130, 1), axisEvent(0x02, 255), axisEvent(0x10, 1),
                      axisEvent(0x11, -1), syncEvent()}));
    // Going from right to left in one step takes the hat from 1 straight to -1, with no 0 between.
    EXPECT_EQ(afterStates({{0, 11, 16}, {1, 12, 15}}).last,
              (Events{keyEvent(0x130, 0), keyEvent(0x131, 1), axisEvent(0x02, 0),
                      axisEvent(0x05, 255), axisEvent(0x10, -1), syncEvent()}));
    // The same state a second time changes nothing, so nothing is written.
    EXPECT_TRUE(afterStates({{4, 12, 14}, {4, 12, 14}}).last.empty());
}

// Up 13, down 14, left 15, right 16: the later of two opposite directions wins, and
// releasing it gives the hat to the one still held.
TEST(UinputGamepad, OppositeDirectionsHeldTogether) {
    struct Case {
        const char* what;
        std::vector<std::vector<unsigned>> states;
        // Empty where the last step leaves the hat as it was.
        Events last;
        std::int32_t hatX;
        std::int32_t hatY;
    };
    // When the first direction is released, the hat already shows the later one, so there is
    // nothing to write. In the case of the two axes apart, up gives y -1, right x 1, down y 1,
    // letting go of up nothing, and letting go of right x 0, while y stays at 1.
    const std::vector<Case> cases = {
        {"down after up", {{13}, {13, 14}}, {axisEvent(0x11, 1), syncEvent()}, 0, 1},
        {"up after down", {{14}, {13, 14}}, {axisEvent(0x11, -1), syncEvent()}, 0, -1},
        {"the later released: back to the first",
         {{13}, {13, 14}, {13}},
         {axisEvent(0x11, -1), syncEvent()},
         0,
         -1},
        {"the first released: the later stays", {{13}, {13, 14}, {14}}, {}, 0, 1},
        {"both released", {{13}, {13, 14}, {}}, {axisEvent(0x11, 0), syncEvent()}, 0, 0},
        {"both pressed at once: the later in order",
         {{13, 14}},
         {axisEvent(0x11, 1), syncEvent()},
         0,
         1},
        {"one let go as the other is pressed",
         {{13}, {14}},
         {axisEvent(0x11, 1), syncEvent()},
         0,
         1},
        {"right after left", {{15}, {15, 16}}, {axisEvent(0x10, 1), syncEvent()}, 1, 0},
        {"right released: back to left",
         {{15}, {15, 16}, {15}},
         {axisEvent(0x10, -1), syncEvent()},
         -1,
         0},
        {"left released after right took it",
         {{15}, {15, 16}, {16}, {}},
         {axisEvent(0x10, 0), syncEvent()},
         0,
         0},
        {"the two axes apart",
         {{13}, {13, 16}, {13, 16, 14}, {16, 14}, {14}},
         {axisEvent(0x10, 0), syncEvent()},
         0,
         1},
        {"all four at once",
         {{13, 14, 15, 16}},
         {axisEvent(0x10, 1), axisEvent(0x11, 1), syncEvent()},
         1,
         1},
        {"all four let go",
         {{13, 14, 15, 16}, {}},
         {axisEvent(0x10, 0), axisEvent(0x11, 0), syncEvent()},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PadRun run = afterStates(c.states);
        EXPECT_EQ(run.last, c.last);
        // Checked apart from the events, so that the remembered hat is also proved right where the
        // last step writes nothing.
        EXPECT_EQ(run.shown.hatX, c.hatX);
        EXPECT_EQ(run.shown.hatY, c.hatY);
    }
}

// The button byte is tested for being non-zero, not for being 1, so 0xFF is a press like any
// other. The event value is still 1.
TEST(UinputGamepad, AnyNonZeroButtonByteIsHeld) {
    JoystickState state = centredState();
    state.digital[7] = 0xFF;
    EvdevBatch batch;
    const GamepadShown shown = addGamepadChanges({}, state, batch);
    EXPECT_EQ(Events(batch.view().begin(), batch.view().end()),
              (Events{keyEvent(0x13B, 1), syncEvent()}));
    EXPECT_TRUE(shown.held[7]);
}

TEST(UinputGamepad, EveryControlChangingAtOnceFitsOneBatch) {
    // Presses all 20 buttons at once. 17 to 19 add nothing, and of each pair of opposite
    // directions only the later one counts, so each hat axis gives one event.
    std::vector<unsigned> all;
    for (unsigned button = 0; button < 20; ++button) {
        all.push_back(button);
    }
    // 11 buttons, 2 triggers, 2 hat axes and the sync.
    EXPECT_EQ(afterStates({all}).last.size(), 16u);
}

TEST(UinputGamepad, AxesZeroOneThreeFourMoveTheSticksOverTheirWholeRange) {
    struct Case {
        std::int32_t joystickAxis;
        std::int32_t stick;
    };
    // Values outside 1 to 32767 are held to the ends: 0 gives -32768 and 40000 gives 32767. Below
    // the centre, 16383 steps cover 32768 values, so 8192, which lies 8192 steps down, gives -8192
    // * 32768 / 16383, or -16385.
    const Case cases[] = {{1, -32768},    {0, -32768},     {0x4000, 0},      {32767, 32767},
                          {40000, 32767}, {0x4000 + 1, 2}, {0x4000 - 1, -2}, {8192, -16385}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joystickAxis);
        EXPECT_EQ(gamepadStickValue(c.joystickAxis), c.stick);
    }

    JoystickState state = centredState();
    state.analog[0] = 1;       // left x
    state.analog[1] = 32767;   // left y
    state.analog[2] = 1;       // no stick: the left trigger follows its button
    state.analog[3] = 0x4000;  // right x stays
    state.analog[4] = 8192;    // right y
    EvdevBatch batch;
    const GamepadShown shown = addGamepadChanges({}, state, batch);
    // Three events for five axes set: axis 2 moves no stick, and axis 3 is still at the centre.
    EXPECT_EQ(Events(batch.view().begin(), batch.view().end()),
              (Events{axisEvent(0x00, -32768), axisEvent(0x01, 32767), axisEvent(0x04, -16385),
                      syncEvent()}));
    // Feeding the same state with the returned shown must write nothing and change nothing;
    // otherwise a stick held still would send events with each report.
    EvdevBatch again;
    EXPECT_EQ(addGamepadChanges(shown, state, again), shown);
    EXPECT_TRUE(again.empty());
    EvdevBatch back;
    // Back at the centre, only the three axes that had moved are written, each as 0.
    addGamepadChanges(shown, centredState(), back);
    EXPECT_EQ(Events(back.view().begin(), back.view().end()),
              (Events{axisEvent(0x00, 0), axisEvent(0x01, 0), axisEvent(0x04, 0), syncEvent()}));
}

}  // namespace
}  // namespace VTR
