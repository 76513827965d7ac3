/*
 * Checks keyboard, mouse and pointer injection through uinput against a recording API, so no real
 * device is touched. The first tests compare the setups that describe the two devices. The later
 * ones send keys and moves through the dispatch functions, which reach the injector given to
 * setInputInjector, and then read what it wrote from the recorder's created, writes and destroyed
 * lists. The recorder has to be in place before the injector creates its devices and has to
 * outlive it, and the injector has to be uninstalled before it is destroyed. The last tests cover
 * failing writes, failing creation and the release of the devices.
 */
#include "input/uinput/uinput_injector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "config/key_names.h"
#include "input/dispatch.h"
#include "input/joystick_bank.h"
#include "input/xkb_keys.h"
#include "tests/input/uinput/recording_uinput.h"

namespace VTR {
namespace {

using Events = std::vector<EvdevEvent>;
using Codes = std::vector<std::uint16_t>;

// The recorder is expected to number devices in the order they are made. These two constants
// therefore fix the creation order too: the keyboard and mouse device first, the pointer second.
constexpr UinputHandle keyboardMouse = RecordingUinputApi::firstHandle;
constexpr UinputHandle pointer = RecordingUinputApi::firstHandle + 1;

bool declares(const UinputSetup& setup, std::uint16_t key) {
    return std::find(setup.keys.begin(), setup.keys.end(), key) != setup.keys.end();
}

// Bus virtual, our vendor, version 1.0.
void expectNameAndIds(const UinputSetup& setup, const char* name, std::uint16_t product) {
    // The checks are EXPECT rather than ASSERT, so one run reports every id that differs. The
    // product number is what separates the devices: 0x0002 for keyboard and mouse, 0x0003 for the
    // pointer.
    EXPECT_EQ(setup.name, name);
    EXPECT_EQ(setup.bus, 0x06);
    EXPECT_EQ(setup.vendor, 0x5654);
    EXPECT_EQ(setup.product, product);
    EXPECT_EQ(setup.version, 0x0100);
}

TEST(UinputInjectorSetup, KeyboardAndMouseDeviceHasTheKeysButtonsAndRelativeAxes) {
    const UinputSetup setup = uinputKeyboardMouseSetup();
    expectNameAndIds(setup, "Vantrel Keyboard and Mouse", 0x0002);
    EXPECT_EQ(setup.relativeAxes, (Codes{0x00, 0x01}));
    EXPECT_TRUE(setup.absoluteAxes.empty());
    EXPECT_TRUE(setup.properties.empty());
    // Has to stop the test when it fails, because end() - 3 below would lie before the start of a
    // shorter list.
    ASSERT_GE(setup.keys.size(), 3u);
    // The mouse buttons left, right and middle come last, after the keyboard keys. The check
    // further down relies on that when it cuts them off.
    EXPECT_EQ(Codes(setup.keys.end() - 3, setup.keys.end()), (Codes{0x110, 0x111, 0x112}));
    // Esc, Enter, A, Space, Num Lock, F11, F12, Right Ctrl, keypad /, Home, Up, Left, Down,
    // Insert, Delete, both Windows keys, Menu.
    for (const std::uint16_t key :
         {1, 28, 30, 57, 69, 87, 88, 97, 98, 102, 103, 105, 108, 110, 111, 125, 126, 127}) {
        EXPECT_TRUE(declares(setup, key)) << key;
    }
    // With the three buttons cut off, only keyboard keys remain. The sort check has to hold for
    // the duplicate check to mean anything, since adjacent_find only sees equal neighbours. Code 0
    // must not appear because evdev reserves it.
    const Codes keys(setup.keys.begin(), setup.keys.end() - 3);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(std::count(keys.begin(), keys.end(), 0), 0);
}

// Each key name sent through the dispatch on each layout presses a key its device declares.
TEST(UinputInjectorSetup, EveryKeyTheKeyNamesNameIsOnTheKeyboard) {
    for (const char* layout : {"us", "de", "fr", "us(dvorak)"}) {
        SCOPED_TRACE(layout);
        // Declared before the keys and the injector, so it is released after both of them; they
        // are built from its raw pointer.
        const XkbKeymapHandle keymap = compileXkbKeymap(*parseXkbLayoutName(layout));
        ASSERT_TRUE(keymap);
        const XkbKeys keys(keymap.get(), 0);
        // Declared before the injector, so the injector's destructor can still destroy its devices
        // through this recorder.
        InstalledUinput installed;
        UinputInjector injector(keys);
        ASSERT_EQ(injector.create(), 0);
        setInputInjector(&injector);
        // Index 0 is the keyboard and mouse device, made first. The reference stays valid because
        // no further device is created during the loop.
        const UinputSetup& setup = installed.api.created[0];
        std::size_t pressed = 0;
        for (const KeyNameRow& row : keyNameTable) {
            if (row.code == 0 || row.code >= 256 || row.code == 1 || row.code == 2 ||
                row.code == 4) {
                continue;  // no key, joystick buttons and mouse buttons
            }
            // Without this, events[0] below would still be the first event of an earlier key.
            installed.api.writes.clear();
            // sendKey returns the number of records taken, and its second argument is true for a
            // release. A result of 0 means the name has no key to press, so it is skipped here and
            // caught only by the count at the end.
            if (sendKey(static_cast<KeyCode>(row.code), false) == 0) {
                continue;
            }
            ++pressed;
            const Events events = installed.api.eventsOf(keyboardMouse);
            ASSERT_FALSE(events.empty()) << row.name;
            EXPECT_TRUE(declares(setup, events[0].code)) << row.name;
        }
        // The injector dies at the end of this pass, so the dispatch must let go of its pointer
        // first.
        setInputInjector(nullptr);
        // Pins the exact number, because the skip above would otherwise hide a layout that lost a
        // key. If one name stopped resolving on the German layout, the count there would be 142.
        EXPECT_EQ(pressed, 143u);  // of 170 key names; the others name no PC key
    }
}

TEST(UinputInjectorSetup, PointerDeviceSpansTheNormalisedRangeOnBothAxes) {
    const UinputSetup setup = uinputPointerSetup();
    expectNameAndIds(setup, "Vantrel Pointer", 0x0003);
    EXPECT_EQ(setup.keys, (Codes{0x110, 0x111, 0x112}));
    EXPECT_TRUE(setup.relativeAxes.empty());
    // An axis is listed as code, minimum, maximum and starting value. Both axes span 0 to 65535,
    // the range to which absolute moves are clamped, so coordinates can be written without
    // scaling.
    EXPECT_EQ(setup.absoluteAxes,
              (std::vector<UinputAxis>{{0x00, 0, 65535, 0}, {0x01, 0, 65535, 0}}));
    EXPECT_EQ(setup.properties, Codes{0x00});  // INPUT_PROP_POINTER
}

// The dispatch's records, injected through both devices made on a recording uinput.
class UinputInjection : public ::testing::Test {
protected:
    // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a constructor. The
    // members already exist here, so the recorder is in place when create() runs.
    UinputInjection() {
        EXPECT_EQ(injector.create(), 0);
        setInputInjector(&injector);
    }
    // Runs before the members are destroyed, so the dispatch never keeps a pointer to a dead
    // injector.
    ~UinputInjection() override { setInputInjector(nullptr); }

    // Must stay the first member: it is then built before the injector and destroyed after it, and
    // the injector releases its devices through it.
    InstalledUinput installed;
    RecordingUinputApi& api = installed.api;
    // Built without a layout, so key names resolve to their places on the US keyboard.
    UinputInjector injector;
    JoystickBank bank;
    HeldInputs held;
};

TEST_F(UinputInjection, CreateMakesBothDevices) {
    ASSERT_EQ(api.created.size(), 2u);
    EXPECT_EQ(api.created[0], uinputKeyboardMouseSetup());
    EXPECT_EQ(api.created[1], uinputPointerSetup());
    EXPECT_TRUE(api.writes.empty());
}

TEST_F(UinputInjection, KeysAndButtonsArePressedAndReleasedEachWithASync) {
    struct Case {
        KeyCode code;
        std::uint16_t key;
    };
    // Several keys share a scan code and need more to tell them apart. Up has scan code 0x48,
    // which is 72 and belongs to keypad 8, so only the extended mark leads to 103. Pause has 0x45,
    // the same as Num Lock at 69, so its virtual key has to decide for 119.
    const std::vector<Case> cases = {
        {0x41, 30},   // KEY_A
        {0x0D, 28},   // KEY_RETURN
        {0x26, 103},  // KEY_UP, extended
        {0x28, 108},  // KEY_DOWN, extended
        {0xA2, 29},   // KEY_LCONTROL
        {0xA3, 97},   // KEY_RCONTROL, extended
        {0x6F, 98},   // KEY_DIVIDE, extended
        {0x7B, 88},   // KEY_F12
        {0x5B, 125},  // KEY_LWIN
        {0x5D, 127},  // KEY_APPS
        {0xA5, 100},  // KEY_RMENU
        {0x2C, 99},   // KEY_SNAPSHOT
        {0x90, 69},   // KEY_NUMLOCK
        {0x13, 119},  // KEY_PAUSE, by its virtual key
        {0xAD, 113},  // KEY_VOLUME_MUTE
        {0xB3, 164},  // KEY_MEDIA_PLAY_PAUSE
        {1, 0x110},   // KEY_LBUTTON
        {2, 0x111},   // KEY_RBUTTON
        {4, 0x112},   // KEY_MBUTTON
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        api.writes.clear();
        pressKey(bank, c.code, 0, held);
        releaseKey(bank, c.code, 0, held);
        EXPECT_EQ(api.eventsOf(keyboardMouse),
                  (Events{keyEvent(c.key, 1), syncEvent(), keyEvent(c.key, 0), syncEvent()}));
        // Four events in two writes: a key event and its sync travel together, so a press is
        // complete as soon as its write succeeds.
        EXPECT_EQ(api.writes.size(), 2u);
    }
}

TEST_F(UinputInjection, KeyWithoutAScanCodeWritesNothingAndIsRefused) {
    EXPECT_EQ(sendKey(0x00, false), 0u);  // KEY_NONE
    EXPECT_EQ(sendKey(0x07, false), 0u);  // no key has this code
    // The joystick buttons end at 275, so 276 is the first code past them. A release is refused in
    // the same way as a press.
    EXPECT_EQ(sendKey(276, true), 0u);
    EXPECT_TRUE(api.writes.empty());
}

TEST_F(UinputInjection, MovesGoToTheirDevice) {
    struct Case {
        const char* what;
        bool absolute;
        std::int32_t x;
        std::int32_t y;
        UinputHandle device;
        Events events;
    };
    // A relative move leaves out an axis that does not change, so 5, 0 writes X alone. An absolute
    // move writes both axes even at 0, because 0 is a position there. Values outside the range are
    // clamped: 70000, -5 becomes 65535, 0.
    const std::vector<Case> cases = {
        {"relative", false, -9, 6, keyboardMouse, {{0x02, 0x00, -9}, {0x02, 0x01, 6}, syncEvent()}},
        {"relative across", false, 5, 0, keyboardMouse, {{0x02, 0x00, 5}, syncEvent()}},
        {"relative down", false, 0, -3, keyboardMouse, {{0x02, 0x01, -3}, syncEvent()}},
        {"absolute", true, 0, 65522, pointer, {{0x03, 0x00, 0}, {0x03, 0x01, 65522}, syncEvent()}},
        {"absolute centre",
         true,
         32768,
         32768,
         pointer,
         {{0x03, 0x00, 32768}, {0x03, 0x01, 32768}, syncEvent()}},
        {"absolute held to the range",
         true,
         70000,
         -5,
         pointer,
         {{0x03, 0x00, 65535}, {0x03, 0x01, 0}, syncEvent()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api.writes.clear();
        const unsigned taken =
            c.absolute ? moveMouseAbsolute(c.x, c.y) : moveMouseRelative(c.x, c.y);
        EXPECT_EQ(taken, 1u);
        // Stops the test when nothing was written, since writes[0] is read next.
        ASSERT_EQ(api.writes.size(), 1u);
        EXPECT_EQ(api.writes[0].handle, c.device);
        EXPECT_EQ(api.writes[0].events, c.events);
    }
}

TEST_F(UinputInjection, StandingStillWritesNothing) {
    // The move counts as taken although nothing is written. A result of 0 would tell the caller
    // that the injection had failed.
    EXPECT_EQ(moveMouseRelative(0, 0), 1u);
    EXPECT_TRUE(api.writes.empty());
}

TEST_F(UinputInjection, WithoutALayoutScanCodesAreTheUsLayoutsOwn) {
    EXPECT_EQ(injector.scanCodeOf(0x41), 0x1E);
    EXPECT_EQ(injector.scanCodeOf(0x26), 0x48);
    EXPECT_EQ(injector.scanCodeOf(0x00), 0x00);
}

// The desktop applies its layout to the device's keys, so a name must press the key that has
// its label there.
TEST(UinputInjectionOnALayout, KeysWithACharacterGoWhereTheLayoutHasIt) {
    struct Case {
        const char* layout;
        KeyCode code;
        std::uint16_t key;
        std::uint16_t scanCode;
    };
    // For the letters the scan code and the evdev code are the same number: KEY_Z on the German
    // layout is 0x15, which is 21. Up and Pause show that the two can differ, 0x48 against 103 and
    // 0x45 against 119, so both are listed.
    const Case cases[] = {
        {"de", 0x5A, 21, 0x15},   // KEY_Z at the US Y
        {"de", 0x59, 44, 0x2C},   // KEY_Y at the US Z
        {"fr", 0x41, 16, 0x10},   // KEY_A at the US Q
        {"fr", 0x4D, 39, 0x27},   // KEY_M at the US ;
        {"fr", 0x26, 103, 0x48},  // KEY_UP where it always is
        {"fr", 0x13, 119, 0x45},  // KEY_PAUSE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + keyToName(c.code));
        const XkbKeymapHandle keymap = compileXkbKeymap(*parseXkbLayoutName(c.layout));
        ASSERT_TRUE(keymap);
        InstalledUinput installed;
        UinputInjector injector{XkbKeys(keymap.get(), 0)};
        ASSERT_EQ(injector.create(), 0);
        setInputInjector(&injector);
        // Checks the lookup by itself, so a failure here separates a wrong layout lookup from a
        // wrong write below.
        EXPECT_EQ(injector.scanCodeOf(c.code), c.scanCode);
        EXPECT_EQ(sendKey(c.code, false), 1u);
        EXPECT_EQ(sendKey(c.code, true), 1u);
        EXPECT_EQ(installed.api.eventsOf(keyboardMouse),
                  (Events{keyEvent(c.key, 1), syncEvent(), keyEvent(c.key, 0), syncEvent()}));
        setInputInjector(nullptr);
    }
}

TEST_F(UinputInjection, FailedWriteIsRefusedAndToldOnceUntilWritesWorkAgain) {
    api.writeError = ENODEV;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sendKey(0x41, false), 0u);
    // This write goes to the other device and still prints nothing, so the two devices share one
    // record of having been reported.
    EXPECT_EQ(moveMouseAbsolute(5, 5), 0u);
    EXPECT_EQ(moveMouseRelative(0, 0), 1u);  // writes nothing, so it proves nothing
    // Would print a second line if the zero move above had counted as a working write.
    EXPECT_EQ(sendKey(0x42, false), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "uinput devices stopped taking input: No such device\n");
    api.writeError = 0;
    // The first write that succeeds arms the message again, so the next failure is reported with
    // its own error text.
    EXPECT_EQ(sendKey(0x41, true), 1u);
    api.writeError = EIO;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(moveMouseRelative(1, 1), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "uinput devices stopped taking input: Input/output error\n");
}

TEST(UinputInjectorCreate, NothingIsLeftWhenADeviceCannotBeMade) {
    struct Case {
        std::size_t failingCreation;
        std::vector<UinputHandle> destroyed;
    };
    // Failing creation 0 leaves nothing to undo. Failing creation 1 happens after the keyboard and
    // mouse device was made, so that one has to be destroyed.
    const std::vector<Case> cases = {{0, {}}, {1, {keyboardMouse}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingCreation);
        InstalledUinput installed;
        installed.api.createError = EACCES;
        installed.api.createErrorFrom = c.failingCreation;
        {
            UinputInjector injector;
            EXPECT_EQ(injector.create(), EACCES);
            // Checked while the injector is still alive: create() itself cleans up and does not
            // leave it to the destructor.
            EXPECT_EQ(installed.api.destroyed, c.destroyed);
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(injector.inject(InputRecord{}), 1u);  // a zero move needs no device
            InputRecord key;
            key.type = InputType::keyboard;
            // This is the scan code of the A key, which the injector knows, so the refusal comes
            // from the missing device and not from the key.
            key.keyboard.scanCode = 0x1E;
            key.keyboard.flags = 0x0008;
            EXPECT_EQ(injector.inject(key), 0u);
            ::testing::internal::GetCapturedStderr();
        }
        // The list is the same after the destructor has run, so a device already cleaned up is not
        // destroyed a second time.
        EXPECT_EQ(installed.api.destroyed, c.destroyed);
        EXPECT_TRUE(installed.api.writes.empty());
    }
}

TEST(UinputInjectorCreate, DevicesGoWithTheInjector) {
    InstalledUinput installed;
    {
        UinputInjector injector;
        injector.create();
    }
    // The devices are destroyed in the reverse of the order they were made.
    EXPECT_EQ(installed.api.destroyed, (std::vector<UinputHandle>{pointer, keyboardMouse}));
}

}  // namespace
}  // namespace VTR
