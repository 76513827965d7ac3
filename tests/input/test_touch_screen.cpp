/*
 * Feeds reports through a Client and translate, and compares the mouse, key and joystick output
 * that the recording doubles capture. What a touch sends depends on the client's mouse mode and on
 * its anchor, a point the client keeps between reports. A report with the touch bit starts or
 * continues a stroke, and one without it ends the stroke and zeroes the anchor. The order of calls
 * within a test therefore matters, and a lift comes wherever a case must start fresh.
 */
#include "input/touch_screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/client.h"
#include "core/key_code.h"
#include "input/joystick_bank.h"
#include "input/translate.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Records = std::vector<InputRecord>;

struct Point {
    int x;
    int y;
};

class TouchScreen : public ::testing::Test {
protected:
    void mode(std::uint16_t mouseMode) { client.setSlot(Slot::mouse, mouseMode); }

    // A touch button is spread over five runs of client slots, and the same index picks its entry
    // in each run.
    void touchButton(std::size_t index, KeyCode key, std::uint16_t x, std::uint16_t y,
                     std::uint16_t w, std::uint16_t h) {
        client.setSlot(Slot::touchKey + index, key);
        client.setSlot(Slot::touchX + index, x);
        client.setSlot(Slot::touchY + index, y);
        client.setSlot(Slot::touchW + index, w);
        client.setSlot(Slot::touchH + index, h);
    }

    // One report through translate (no buttons are mapped, so only the touch screen acts).
    Records touch(int x, int y) { return send(ButtonMask::touch, x, y); }
    Records lift(int x = 0, int y = 0) { return send(0, x, y); }

    Records send(std::uint16_t buttons, int x, int y) { return send(client, buttons, x, y); }

    // Old records are cleared first, so each call returns just what its own report produced.
    // Coordinates are cut to 8 bits, so callers must stay within 0 to 255.
    Records send(Client& target, std::uint16_t buttons, int x, int y) {
        InputReport report;
        report.buttons = buttons;
        report.touchX = static_cast<std::uint8_t>(x);
        report.touchY = static_cast<std::uint8_t>(y);
        doubles.injector.records.clear();
        target.setReport(report);
        target.update();
        translate(target, bank);
        return doubles.injector.records;
    }

    Point anchor() const { return {client.touchState().anchorX, client.touchState().anchorY}; }
    int touching() const { return client.touchState().touching; }

    InstalledDoubles doubles;
    JoystickBank bank;
    Client client;
};

bool operator==(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

// GoogleTest finds this by argument-dependent lookup, so failed checks and traces show a point as
// (x, y) instead of raw bytes.
void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

InputRecord relative(int dx, int dy) {
    return mouseRecord(0x0001, dx, dy);
}

InputRecord absolute(int x, int y) {
    return mouseRecord(0x8001, x, y);
}

// The first touch has nothing to measure from, so it sends a zero move and sets the anchor. The
// dropped point leaves the anchor at (110, 95), so the last move is 10 and 5, tripled to 30 and
// 15.
TEST_F(TouchScreen, RelativeMovesThreeTimesTheDeltaAndDropsStrayPoints) {
    mode(MouseMode::relative);
    EXPECT_EQ(touch(100, 100), Records{relative(0, 0)});
    EXPECT_EQ(touch(110, 95), Records{relative(30, -15)});
    EXPECT_EQ(touch(140, 95), Records{});  // dx 30 from the anchor
    EXPECT_EQ(anchor(), (Point{110, 95}));
    EXPECT_EQ(touch(120, 100), Records{relative(30, 15)});
}

// Each axis is tested on its own against 25: (125, 125) passes although its straight distance is
// over 35, while (75, 74) fails on y alone.
TEST_F(TouchScreen, DeltaWindowIsInclusiveOnBothAxesAndBothSides) {
    mode(MouseMode::relative);
    struct Case {
        Point to;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {{125, 100}, true}, {{126, 100}, false}, {{75, 100}, true}, {{74, 100}, false},
        {{100, 125}, true}, {{100, 126}, false}, {{100, 75}, true}, {{100, 74}, false},
        {{125, 125}, true}, {{75, 74}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.to));
        lift();
        touch(100, 100);
        const Records moved = touch(c.to.x, c.to.y);
        if (c.accepted) {
            EXPECT_EQ(moved, Records{relative(3 * (c.to.x - 100), 3 * (c.to.y - 100))});
            EXPECT_EQ(anchor(), c.to);
        } else {
            EXPECT_EQ(moved, Records{});
            EXPECT_EQ(anchor(), (Point{100, 100}));
        }
    }
}

// Expected positions are (x - 5) * 267 and (y - 5) * 362, with x first held to 5..250 and y to
// 5..186. So (128, 96) gives 123 * 267 = 32841 and 91 * 362 = 32942.
TEST_F(TouchScreen, AbsoluteMapsWithMarginsAndClamps) {
    mode(MouseMode::absolute);
    struct Case {
        Point touched;
        Point placed;
    };
    const std::vector<Case> cases = {
        {{4, 4}, {0, 0}},
        {{5, 5}, {0, 0}},
        {{6, 6}, {267, 362}},
        {{250, 186}, {65415, 65522}},
        {{251, 187}, {65415, 65522}},
        {{255, 191}, {65415, 65522}},
        {{255, 255}, {65415, 65522}},
        {{128, 96}, {32841, 32942}},
        {{0, 200}, {0, 65522}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.touched));
        // Without the lift, a case more than 25 from the last accepted point would be dropped as a
        // jump.
        lift();
        EXPECT_EQ(touch(c.touched.x, c.touched.y), Records{absolute(c.placed.x, c.placed.y)});
    }
}

// The point (202, 151) is near the dropped (200, 150), but it is still measured from the anchor
// (10, 10), so it is dropped too. After a lift the far point begins a new stroke and is placed at
// once.
TEST_F(TouchScreen, AbsoluteJumpLeavesThePointerUntilTheStylusReturnsOrLifts) {
    mode(MouseMode::absolute);
    EXPECT_EQ(touch(10, 10), Records{absolute(5 * 267, 5 * 362)});
    EXPECT_EQ(touch(200, 150), Records{});
    EXPECT_EQ(touch(202, 151), Records{});
    EXPECT_EQ(touch(30, 20), Records{absolute(25 * 267, 15 * 362)});  // back within 25
    EXPECT_EQ(lift(), Records{});
    EXPECT_EQ(touch(200, 150), Records{absolute(195 * 267, 145 * 362)});
}

// The button covers the whole touch range, so a lift that fired buttons would show. The lift
// reports (90, 90), yet the anchor becomes (0, 0), not that point.
TEST_F(TouchScreen, LiftSendsNothingAndResetsTheAnchorsInEveryMode) {
    for (std::uint16_t m : {0, 1, 2, 3}) {
        SCOPED_TRACE(m);
        mode(m);
        touchButton(0, 0x41, 0, 0, 255, 255);
        touch(60, 70);
        EXPECT_EQ(touching(), 1);
        EXPECT_EQ(anchor(), (Point{60, 70}));
        EXPECT_EQ(lift(90, 90), Records{});
        EXPECT_EQ(touching(), 0);
        EXPECT_EQ(anchor(), (Point{0, 0}));
    }
}

TEST_F(TouchScreen, OtherModesSendNothingButTheAnchorsFollow) {
    mode(3);
    EXPECT_EQ(touch(100, 100), Records{});
    EXPECT_EQ(touch(110, 90), Records{});
    EXPECT_EQ(anchor(), (Point{110, 90}));
    mode(0xFFFF);
    EXPECT_EQ(touch(130, 90), Records{});
    EXPECT_EQ(anchor(), (Point{130, 90}));
    EXPECT_EQ(touch(200, 90), Records{});
    EXPECT_EQ(anchor(), (Point{130, 90}));  // beyond the window, like the mouse modes
}

// A button fires for X <= x <= X + W and likewise on y, so the first covers 10..40 by 20..60. Zero
// width and height still leave one point, as at (90, 90), but a button with all four numbers zero
// stays silent even at (0, 0).
TEST_F(TouchScreen, TouchButtonBoundsAreInclusive) {
    mode(MouseMode::buttons);
    touchButton(0, 0x41, 10, 20, 30, 40);
    touchButton(1, 0x42, 0, 0, 0, 1);
    touchButton(2, 0x43, 0, 0, 0, 0);    // never fires
    touchButton(3, 0x44, 90, 90, 0, 0);  // a single point
    struct Case {
        Point at;
        std::vector<KeyCode> fired;
    };
    const std::vector<Case> cases = {
        {{10, 20}, {0x41}}, {{40, 60}, {0x41}}, {{41, 60}, {}},   {{10, 61}, {}}, {{9, 20}, {}},
        {{10, 19}, {}},     {{0, 0}, {0x42}},   {{0, 1}, {0x42}}, {{0, 2}, {}},   {{1, 0}, {}},
        {{90, 90}, {0x44}}, {{91, 90}, {}},     {{90, 91}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.at));
        lift();
        Records expected;
        for (KeyCode key : c.fired) {
            expected.push_back(keyRecord(key, 0x0008));
            expected.push_back(keyRecord(key, 0x000A));
        }
        EXPECT_EQ(touch(c.at.x, c.at.y), expected);
    }
}

TEST_F(TouchScreen, TouchButtonRectanglesDoNotWrapAtSixteenBits) {
    mode(MouseMode::buttons);
    touchButton(0, 0x41, 0xFFFF, 0, 2, 255);     // X + W is 65537, not 1
    touchButton(1, 0x42, 0, 0xFFF0, 255, 0x20);  // Y + H is 65552, not 16
    EXPECT_EQ(touch(1, 10), Records{});
    EXPECT_EQ(touch(10, 10), Records{});
    // This button needs the wide sum to fire: 200 + 65535 is 65735, which cut to 16 bits would be
    // 199, short of the touch at 255.
    touchButton(2, 0x43, 200, 100, 0xFFFF, 0xFFFF);
    EXPECT_EQ(touch(255, 255), (Records{keyRecord(0x43, 0x0008), keyRecord(0x43, 0x000A)}));
}

// Button 7 is set up before button 3, so the order checked comes from the index, not from the
// order of setup.
TEST_F(TouchScreen, OverlappingButtonsFireInIndexOrderOnEveryReport) {
    mode(MouseMode::buttons);
    touchButton(7, 0x37, 50, 50, 100, 100);
    touchButton(3, 0x33, 0, 0, 120, 120);
    const Records both = {keyRecord(0x33, 0x0008), keyRecord(0x33, 0x000A), keyRecord(0x37, 0x0008),
                          keyRecord(0x37, 0x000A)};
    EXPECT_EQ(touch(100, 100), both);
    EXPECT_EQ(touch(110, 110), both);
    EXPECT_EQ(touch(50, 50), both);  // no delta window, no anchor change in this mode
    EXPECT_EQ(anchor(), (Point{100, 100}));
}

// Code 256 + 4 goes to button 4 of the joystick named by the joy slot, whose value 2 opens the
// driver's joystick 3. The key and mouse recorder stays empty.
TEST_F(TouchScreen, TouchButtonsReachTheProfilesJoystick) {
    mode(MouseMode::buttons);
    client.setSlot(Slot::joy, 2);
    touchButton(0, 256 + 4, 0, 0, 255, 255);
    EXPECT_EQ(touch(5, 5), Records{});
    EXPECT_EQ(doubles.device.opened, std::vector<std::string>{"\\\\.\\PPJoyIOCTL3"});
    ASSERT_EQ(doubles.device.controls.size(), 3u);  // initial state, press, release
    const std::size_t button4 = offsetof(JoystickState, digital) + 4;
    EXPECT_EQ(doubles.device.controls[1].input.at(button4), 1);
    EXPECT_EQ(doubles.device.controls[2].input.at(button4), 0);
}

// The other client is never given a mode, so its moves rely on relative being the mode a new
// client starts with. With one shared anchor the second step, 100 away from the first, would send
// nothing instead of a zero move.
TEST_F(TouchScreen, EachClientStrokesAgainstItsOwnAnchor) {
    mode(MouseMode::relative);
    Client other;
    struct Step {
        bool own;  // this client, or the other one
        std::uint16_t buttons;
        int x;
        int y;
        Records expected;
    };
    const Step steps[] = {
        {true, ButtonMask::touch, 100, 100, {relative(0, 0)}},
        {false, ButtonMask::touch, 200, 50, {relative(0, 0)}},  // a touch of its own begins
        {true, ButtonMask::touch, 105, 100, {relative(15, 0)}},
        {false, ButtonMask::touch, 190, 50, {relative(-30, 0)}},
        {false, 0, 0, 0, {}},  // its lift leaves this client's stroke alone
        {true, ButtonMask::touch, 110, 104, {relative(15, 12)}},
        {false, ButtonMask::touch, 20, 20, {relative(0, 0)}},
        {true, ButtonMask::touch, 112, 104, {relative(6, 0)}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        EXPECT_EQ(send(step.own ? client : other, step.buttons, step.x, step.y), step.expected);
    }
    EXPECT_EQ(anchor(), (Point{112, 104}));
    EXPECT_EQ(other.touchState().anchorX, 20);
}

}  // namespace
}  // namespace VTR
