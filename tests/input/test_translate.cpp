#include "input/translate.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/client.h"
#include "core/key_code.h"
#include "input/joystick_bank.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Records = std::vector<InputRecord>;

constexpr std::uint32_t press = 0x0008;
constexpr std::uint32_t release = 0x000A;

// Every translated button gets its own key: A 0x41, B 0x42 and so on by slot.
Client mappedClient() {
    Client client;
    for (std::size_t slot = Slot::firstButton; slot < Slot::firstButton + Slot::buttonCount;
         ++slot) {
        client.setSlot(slot, static_cast<std::uint16_t>(0x40 + slot));
    }
    return client;
}

KeyCode keyOf(std::size_t slot) {
    return static_cast<KeyCode>(0x40 + slot);
}

class Translate : public ::testing::Test {
protected:
    // Feeds one report the way the main loop does and returns what it produced.
    Records report(std::uint16_t buttons, std::uint16_t turbo = 0) {
        InputReport next;
        next.kind = inputReportKind;
        next.buttons = buttons;
        next.turbo = turbo;
        return report(client, next);
    }
    Records report(Client& target, const InputReport& next) {
        doubles.injector.records.clear();
        target.setReport(next);
        target.update();
        translate(target, bank);
        return doubles.injector.records;
    }

    InstalledDoubles doubles;
    JoystickBank bank;
    Client client = mappedClient();
};

TEST_F(Translate, HeldButtonPressesOnItsDownEdgeAndReleasesOnItsUpEdge) {
    EXPECT_EQ(report(ButtonMask::a), Records{keyRecord(keyOf(Slot::a), press)});
    EXPECT_EQ(report(ButtonMask::a), Records{});
    EXPECT_EQ(report(ButtonMask::a), Records{});
    EXPECT_EQ(report(0), Records{keyRecord(keyOf(Slot::a), release)});
    EXPECT_EQ(report(0), Records{});
}

TEST_F(Translate, EventsFollowTableOrderWithinOneReport) {
    const std::vector<std::size_t> order = {
        Slot::a,      Slot::b,   Slot::x,  Slot::y,    Slot::l,    Slot::r,    Slot::start,
        Slot::select, Slot::lid, Slot::up, Slot::down, Slot::left, Slot::right};
    Records presses;
    Records releases;
    for (std::size_t slot : order) {
        presses.push_back(keyRecord(keyOf(slot), press));
        releases.push_back(keyRecord(keyOf(slot), release));
    }
    // The first report of a client: every set bit counts as pressed. Touch and the unused
    // bits produce nothing here (no touch buttons, relative mode sends one zero move).
    const Records first = report(0xEFFF);
    ASSERT_EQ(first.size(), 13u);
    EXPECT_EQ(first, presses);
    EXPECT_EQ(report(0), releases);
}

TEST_F(Translate, LidAndUnusedBitsAndExtraButtons) {
    EXPECT_EQ(report(ButtonMask::lid), Records{keyRecord(keyOf(Slot::lid), press)});
    EXPECT_EQ(report(0xC000 | ButtonMask::lid), Records{});

    InputReport extra;
    extra.buttons = 0xC000 | ButtonMask::lid;
    extra.extraButtons = 0xFF;
    extra.auxMask = 0xFFFF;
    EXPECT_EQ(report(client, extra), Records{});
}

TEST_F(Translate, TurboAlternatesBetweenEdgesAndEdgesWin) {
    const auto pressA = keyRecord(keyOf(Slot::a), press);
    const auto releaseA = keyRecord(keyOf(Slot::a), release);
    EXPECT_EQ(report(ButtonMask::a, ButtonMask::a), Records{pressA});  // edge
    EXPECT_EQ(report(ButtonMask::a, ButtonMask::a), Records{pressA});  // phase true
    EXPECT_EQ(report(ButtonMask::a, ButtonMask::a), Records{releaseA});
    EXPECT_EQ(report(ButtonMask::a, ButtonMask::a), Records{pressA});
    EXPECT_EQ(report(0, ButtonMask::a), Records{releaseA});  // edge
    // Turbo on a button that is up keeps alternating; five flips left the phase true.
    EXPECT_EQ(report(0, ButtonMask::a), Records{pressA});
    EXPECT_EQ(report(0, ButtonMask::a), Records{releaseA});
    EXPECT_EQ(report(0, ButtonMask::a), Records{pressA});
}

TEST_F(Translate, TurboOfAButtonThatIsUpStartsWithReleaseFromFreshPhase) {
    const auto pressB = keyRecord(keyOf(Slot::b), press);
    const auto releaseB = keyRecord(keyOf(Slot::b), release);
    EXPECT_EQ(report(0, ButtonMask::b), Records{releaseB});
    EXPECT_EQ(report(0, ButtonMask::b), Records{pressB});
    EXPECT_EQ(report(0, ButtonMask::b), Records{releaseB});
    EXPECT_TRUE(client.getTurboPhase());  // three flips from false
}

TEST_F(Translate, EachClientKeepsItsOwnTurboRhythmWhenReportingInTurn) {
    Client other = mappedClient();
    const auto pressA = keyRecord(keyOf(Slot::a), press);
    const auto releaseA = keyRecord(keyOf(Slot::a), release);
    InputReport turboA;
    turboA.buttons = ButtonMask::a;
    turboA.turbo = ButtonMask::a;
    InputReport turboUp;
    turboUp.turbo = ButtonMask::a;
    // Each one as if it were the only handheld: edge, then press and release in turn.
    const std::vector<Records> alone = {{pressA}, {pressA}, {releaseA}, {pressA}, {releaseA}};
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report(client, turboA), alone[i]);
        EXPECT_EQ(report(other, turboA), alone[i]);
    }
    // A client that starts later meets a fresh phase, however many reports came before.
    Client late = mappedClient();
    EXPECT_EQ(report(late, turboUp), Records{releaseA});
    EXPECT_EQ(report(client, turboA), Records{pressA});
    EXPECT_EQ(report(late, turboUp), Records{pressA});
}

TEST_F(Translate, ButtonEventsComeBeforeTheTouchScreensMove) {
    InputReport touchAndA;
    touchAndA.buttons = ButtonMask::a | ButtonMask::touch;
    touchAndA.touchX = 100;
    touchAndA.touchY = 100;
    EXPECT_EQ(report(client, touchAndA),
              (Records{keyRecord(keyOf(Slot::a), press), mouseRecord(0x0001, 0, 0)}));
}

TEST_F(Translate, JoystickSlotNamesTheJoystickOfButtonCodes) {
    client.setSlot(Slot::joy, 0x0105);
    client.setSlot(Slot::start, 256 + 7);
    report(ButtonMask::start);
    report(0);
    EXPECT_EQ(doubles.device.opened, std::vector<std::string>{"\\\\.\\PPJoyIOCTL6"});
    ASSERT_EQ(doubles.device.controls.size(), 3u);
    const std::size_t button7 = offsetof(JoystickState, digital) + 7;
    EXPECT_EQ(doubles.device.controls[1].input.at(button7), 1);
    EXPECT_EQ(doubles.device.controls[2].input.at(button7), 0);
}

TEST_F(Translate, HeldSetHasWhatEdgesAndTurboLeftDown) {
    struct Case {
        std::uint16_t buttons;
        std::uint16_t turbo;
        std::vector<KeyCode> held;
    };
    const Case cases[] = {
        {ButtonMask::a | ButtonMask::up, 0, {keyOf(Slot::a), keyOf(Slot::up)}},
        {ButtonMask::up, ButtonMask::b, {keyOf(Slot::up), keyOf(Slot::b)}},  // phase true
        {ButtonMask::up, ButtonMask::b, {keyOf(Slot::up)}},  // phase false: B released
        {0, ButtonMask::b, {keyOf(Slot::b)}},                // Up's edge, B pressed again
        {0, 0, {keyOf(Slot::b)}},  // turbo ended in its pressed phase: B stays down
    };
    for (const Case& c : cases) {
        report(c.buttons, c.turbo);
        std::vector<KeyCode> held;
        for (const HeldInput& input : client.held().inPressOrder()) {
            held.push_back(input.code);
        }
        EXPECT_EQ(held, c.held) << std::hex << c.buttons << " " << c.turbo;
    }
}

// Remapping a held button lets go of its old code at once; what another held button still
// produces stays down.
TEST_F(Translate, RemappingAHeldButtonReleasesItsOldCode) {
    struct Case {
        const char* what;
        std::uint16_t buttons;
        bool aSharesBsCode;
        std::uint16_t newCodeOfA;
        Records released;
    };
    const Case cases[] = {
        {"held button", ButtonMask::a, false, 0x5A, {keyRecord(keyOf(Slot::a), release)}},
        {"button that is up", ButtonMask::b, false, 0x5A, {}},
        {"same code kept", ButtonMask::a, false, keyOf(Slot::a), {}},
        {"code another held button produces", ButtonMask::a | ButtonMask::b, true, 0x5A, {}},
        {"shared code, the other button up",
         ButtonMask::a,
         true,
         0x5A,
         {keyRecord(keyOf(Slot::b), release)}},
    };
    for (const Case& c : cases) {
        Client remapped = mappedClient();
        if (c.aSharesBsCode) {
            remapped.setSlot(Slot::a, keyOf(Slot::b));
        }
        InputReport next;
        next.buttons = c.buttons;
        report(remapped, next);
        remapped.setSlot(Slot::a, c.newCodeOfA);
        doubles.injector.records.clear();
        releaseUnmapped(remapped, bank);
        EXPECT_EQ(doubles.injector.records, c.released) << c.what;
    }
}

// After the release, the next report presses the new code of a held button that was
// remapped, and nothing for one whose code is still down.
TEST_F(Translate, TheNextReportPressesARemappedHeldButtonsNewCode) {
    struct Case {
        const char* what;
        std::uint16_t held;
        std::size_t remappedSlot;
        KeyCode newCode;
        Records atNextReport;
    };
    const Case cases[] = {
        {"held A remapped", ButtonMask::a, Slot::a, 0x5A, {keyRecord(0x5A, press)}},
        {"held A kept, B up remapped", ButtonMask::a, Slot::b, 0x5A, {}},
        {"A remapped to held B's code", ButtonMask::a | ButtonMask::b, Slot::a, keyOf(Slot::b), {}},
        {"held A unmapped", ButtonMask::a, Slot::a, 0, {}},
    };
    for (const Case& c : cases) {
        Client remapped = mappedClient();
        InputReport next;
        next.buttons = c.held;
        report(remapped, next);
        remapped.setSlot(c.remappedSlot, c.newCode);
        releaseUnmapped(remapped, bank);
        pressRemappedOnNextReport(remapped);
        EXPECT_EQ(report(remapped, next), c.atNextReport) << c.what;
        EXPECT_EQ(report(remapped, next), Records{}) << c.what << ": pressed once";
    }
}

TEST_F(Translate, ChangingTheJoystickNumberReleasesTheOldJoysticksButton) {
    client.setSlot(Slot::a, 257);
    client.setSlot(Slot::joy, 3);
    report(ButtonMask::a);
    client.setSlot(Slot::joy, 4);
    releaseUnmapped(client, bank);
    ASSERT_NE(bank.slot(3), nullptr);
    EXPECT_EQ(bank.slot(3)->getButton(1), 0);
    EXPECT_EQ(bank.slot(4), nullptr);
    EXPECT_TRUE(client.held().empty());
}

}  // namespace
}  // namespace VTR
