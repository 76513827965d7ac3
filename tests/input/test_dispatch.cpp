/*
 * Checks how a numeric key code becomes a keyboard record, a mouse record or a joystick button,
 * and what is remembered as held afterwards. Presses and releases go through pressKey and
 * releaseKey, which take the joystick bank and the held set; sendKey, sendMouse and the move
 * functions are called directly where neither matters. Recording doubles stand in for the input
 * injector and the joystick device, so a test acts and then compares the recorded events in order.
 * releaseAll closes the path by letting go of whatever the held set still lists.
 */
#include "input/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "input/joystick_bank.h"
#include "input/own_menu_keys.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Records = std::vector<InputRecord>;

// googletest builds a new fixture for each test, so the records, the bank and the held set start
// fresh. The note of an own Alt release is not a member and does not start fresh with them.
class Dispatch : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last: a bank closes its joysticks' devices when it
    // goes, and that call still has to reach the recording device.
    InstalledDoubles doubles;
    JoystickBank bank;
    HeldInputs held;
    const Records& sent() const { return doubles.injector.records; }
};

// 0x0008 says the event goes by its scan code and 0x0002 marks a release, so a release carries
// 0x0008 + 0x0002 = 0x000A. The two extra mouse buttons, 5 and 6, go out as keys, unlike buttons
// 1, 2 and 4.
TEST_F(Dispatch, KeyPressAndReleaseCarryScanCodeAndFlags) {
    struct Case {
        KeyCode code;
        std::uint32_t press;
        std::uint32_t release;
    };
    // 255 and 276 sit on either side of the joystick codes 256 to 275, so a range check that is
    // off by one in either direction shows up here.
    const std::vector<Case> cases = {
        {0x41, 0x0008, 0x000A},                           // KEY_A
        {0x05, 0x0008, 0x000A},                           // KEY_XBUTTON1
        {0x06, 0x0008, 0x000A},                           // KEY_XBUTTON2
        {255, 0x0008, 0x000A},    {276, 0x0008, 0x000A},  // one past the joystick range
        {0xFFFF, 0x0008, 0x000A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The records pile up over the whole test, so they are cleared to let the comparison below
        // see this case's pair alone.
        doubles.injector.records.clear();
        pressKey(bank, c.code, 0, held);
        releaseKey(bank, c.code, 0, held);
        EXPECT_EQ(sent(), (Records{keyRecord(c.code, c.press), keyRecord(c.code, c.release)}));
    }
    // No code in the table may create a joystick, even though joystick number 0 is a usable one.
    EXPECT_TRUE(doubles.device.opened.empty());
}

TEST_F(Dispatch, NoKeyInjectsNothingWhateverTheJoystick) {
    // The numbers are two with a slot, one past the last slot, and one with its high byte set.
    // Code 0 has to be dropped before the number is acted on, so no device is opened for any of
    // them.
    for (std::uint16_t joystick : {0, 3, 20, 0x0105}) {
        SCOPED_TRACE(joystick);
        pressKey(bank, 0, joystick, held);
        EXPECT_TRUE(held.empty()) << "what was never sent is not held";
        releaseKey(bank, 0, joystick, held);
    }
    EXPECT_EQ(sent(), Records{});
    EXPECT_TRUE(doubles.device.opened.empty());
}

TEST_F(Dispatch, TheKeysAPcKeyboardSendsBehindE0AndNumLockAndPrintAreExtended) {
    // Num Lock (0x90) and Print (0x2A) are in the list although neither has an E0 prefix on a PC
    // keyboard, so the extended flag cannot be taken from the prefix alone.
    const std::vector<KeyCode> extended = {
        0x03, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2A, 0x2C, 0x2D, 0x2E,
        0x5B, 0x5C, 0x5D, 0x5F, 0x6F, 0x90, 0xA3, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA,
        0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7};
    // Walks the whole range below the joystick codes, so a key wrongly marked extended fails just
    // as one wrongly left unmarked does.
    for (KeyCode code = 0; code < 256; ++code) {
        // No key, the mouse buttons, and Pause, which goes by its virtual key.
        if (code == 0 || code == 1 || code == 2 || code == 4 || code == 0x13) {
            continue;
        }
        const bool isExtended = std::find(extended.begin(), extended.end(), code) != extended.end();
        doubles.injector.records.clear();
        pressKey(bank, code, 0, held);
        releaseKey(bank, code, 0, held);
        // Stops the test here if a record is missing, because the lines below index both of them.
        ASSERT_EQ(sent().size(), 2u);
        // The flag has to be on the release as well as on the press: 0x0008 becomes 0x0009 and
        // 0x000A becomes 0x000B.
        const std::uint32_t extendedFlag = isExtended ? 0x0001 : 0;
        EXPECT_EQ(sent()[0].keyboard.flags, 0x0008 | extendedFlag) << "code 0x" << std::hex << code;
        EXPECT_EQ(sent()[1].keyboard.flags, 0x000A | extendedFlag) << "code 0x" << std::hex << code;
    }
}

// Replaces the scan code that keyRecord fills in, for tests where the code itself is what is being
// checked.
InputRecord keyRecordWithScan(std::uint16_t virtualKey, std::uint16_t scanCode,
                              std::uint32_t flags) {
    InputRecord record = keyRecord(virtualKey, flags);
    record.keyboard.scanCode = scanCode;
    return record;
}

// An E0 key carries its own code from the PC keyboard's table whatever the injection's scan
// codes say, so the flag and code together name it; the other keys carry the injection's
// (MapVirtualKeyA's, which the double makes 0x1000 + the virtual key).
TEST_F(Dispatch, RecordsOfTheE0KeysAndOfPause) {
    struct Case {
        KeyCode code;
        std::uint16_t scanCode;
        std::uint32_t press;
        std::uint32_t release;
    };
    // Up (0x26) goes out as scan code 0x48 with 0x0009, then 0x000B. Num Lock is extended too but
    // keeps the injection's code, 0x1000 + 0x90 = 0x1090. Pause has neither the scan code flag nor
    // the extended one, so its flags are 0x0000 and then 0x0002, and the receiver goes by the
    // virtual key.
    const Case cases[] = {
        {0x03, 0x46, 0x0009, 0x000B},    // KEY_CANCEL: Break, E0 46
        {0x13, 0x1013, 0x0000, 0x0002},  // KEY_PAUSE: by its virtual key
        {0x21, 0x49, 0x0009, 0x000B},    // KEY_PRIOR
        {0x26, 0x48, 0x0009, 0x000B},    // KEY_UP
        {0x2A, 0x102A, 0x0009, 0x000B},  // KEY_PRINT: no PC key, the injection's
        {0x2C, 0x37, 0x0009, 0x000B},    // KEY_SNAPSHOT: E0 37
        {0x2E, 0x53, 0x0009, 0x000B},    // KEY_DELETE
        {0x5B, 0x5B, 0x0009, 0x000B},    // KEY_LWIN
        {0x5C, 0x5C, 0x0009, 0x000B},    // KEY_RWIN
        {0x5D, 0x5D, 0x0009, 0x000B},    // KEY_APPS
        {0x5F, 0x5F, 0x0009, 0x000B},    // KEY_SLEEP
        {0x6F, 0x35, 0x0009, 0x000B},    // KEY_DIVIDE
        {0x90, 0x1090, 0x0009, 0x000B},  // KEY_NUMLOCK: 45 on the keyboard, marked by Windows
        {0xA3, 0x1D, 0x0009, 0x000B},    // KEY_RCONTROL
        {0xA5, 0x38, 0x0009, 0x000B},    // KEY_RMENU
        {0xA6, 0x6A, 0x0009, 0x000B},    // KEY_BROWSER_BACK
        {0xA7, 0x69, 0x0009, 0x000B},    // KEY_BROWSER_FORWARD
        {0xA8, 0x67, 0x0009, 0x000B},    // KEY_BROWSER_REFRESH
        {0xA9, 0x68, 0x0009, 0x000B},    // KEY_BROWSER_STOP
        {0xAA, 0x65, 0x0009, 0x000B},    // KEY_BROWSER_SEARCH
        {0xAB, 0x66, 0x0009, 0x000B},    // KEY_BROWSER_FAVORITES
        {0xAC, 0x32, 0x0009, 0x000B},    // KEY_BROWSER_HOME
        {0xAD, 0x20, 0x0009, 0x000B},    // KEY_VOLUME_MUTE
        {0xAE, 0x2E, 0x0009, 0x000B},    // KEY_VOLUME_DOWN
        {0xAF, 0x30, 0x0009, 0x000B},    // KEY_VOLUME_UP
        {0xB0, 0x19, 0x0009, 0x000B},    // KEY_MEDIA_NEXT_TRACK
        {0xB1, 0x10, 0x0009, 0x000B},    // KEY_MEDIA_PREV_TRACK
        {0xB2, 0x24, 0x0009, 0x000B},    // KEY_MEDIA_STOP
        {0xB3, 0x22, 0x0009, 0x000B},    // KEY_MEDIA_PLAY_PAUSE
        {0xB4, 0x6C, 0x0009, 0x000B},    // KEY_LAUNCH_MAIL
        {0xB5, 0x6D, 0x0009, 0x000B},    // KEY_LAUNCH_MEDIA_SELECT
        {0xB6, 0x6B, 0x0009, 0x000B},    // KEY_LAUNCH_APP1
        {0xB7, 0x21, 0x0009, 0x000B},    // KEY_LAUNCH_APP2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        doubles.injector.records.clear();
        pressKey(bank, c.code, 0, held);
        releaseKey(bank, c.code, 0, held);
        EXPECT_EQ(sent(), (Records{keyRecordWithScan(c.code, c.scanCode, c.press),
                                   keyRecordWithScan(c.code, c.scanCode, c.release)}));
    }
}

// Wine's MapVirtualKeyA has no code for the media keys or the keypad digits.
TEST_F(Dispatch, WhereTheInjectionKnowsNoScanCodeThePcKeyboardsIsSent) {
    // An injector that accepts each record but answers 0 for each scan code, which leaves the
    // sender to its own table.
    struct NoScanCodes final : InputInjector {
        unsigned inject(const InputRecord& record) override {
            records.push_back(record);
            return 1;
        }
        std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
        Records records;
    } injector;
    // From here on events go to the local injector, so the test reads injector.records and not
    // sent().
    setInputInjector(&injector);
    struct Case {
        KeyCode code;
        std::uint16_t scanCode;
        std::uint32_t press;
    };
    // The fallback changes the scan code and not the flags: Volume Mute stays extended and Pause
    // still goes by its virtual key while carrying 0x45. Code 0x07 is in neither source, and is
    // sent with scan code 0 rather than dropped.
    const Case cases[] = {
        {0x41, 0x1E, 0x0008},  // KEY_A
        {0x60, 0x52, 0x0008},  // KEY_NUMPAD0
        {0x7C, 0x64, 0x0008},  // KEY_F13
        {0xAD, 0x20, 0x0009},  // KEY_VOLUME_MUTE
        {0x13, 0x45, 0x0000},  // KEY_PAUSE
        {0x07, 0x00, 0x0008},  // no key has this code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        injector.records.clear();
        // Calls sendKey directly, with false for a press, so nothing enters the held set and there
        // is nothing to release afterwards.
        sendKey(c.code, false);
        EXPECT_EQ(injector.records, Records{keyRecordWithScan(c.code, c.scanCode, c.press)});
    }
}

// The window asks whether its menu bar opens from an Alt of this program's own.
TEST_F(Dispatch, ReleasesOfAltAreNotedAndPressesNot) {
    forgetOwnMenuKeyRelease();      // the tables above let go of Alt too
    pressKey(bank, 0xA4, 0, held);  // KEY_LMENU
    EXPECT_FALSE(takeOwnMenuKeyRelease(menuKeyClock()));
    releaseKey(bank, 0xA4, 0, held);
    // A successful take also uses the note up, so the last check in this test can succeed only
    // through the release made by releaseAll.
    EXPECT_TRUE(takeOwnMenuKeyRelease(menuKeyClock()));
    pressKey(bank, 0xA5, 0, held);  // KEY_RMENU, let go with everything else
    releaseAll(bank, held);
    EXPECT_TRUE(takeOwnMenuKeyRelease(menuKeyClock()));
}

// Each button flag is joined with the move flag 0x0001. Left down is 0x0002 + 0x0001 = 0x0003 and
// left up 0x0004 + 0x0001 = 0x0005; right gives 0x0009 and 0x0011, middle 0x0021 and 0x0041. The
// move itself is by zero, so the pointer stays where it is.
TEST_F(Dispatch, MouseButtonsAreZeroMovesWithButtonFlags) {
    struct Case {
        KeyCode code;
        std::uint32_t press;
        std::uint32_t release;
    };
    for (const Case& c :
         std::vector<Case>{{1, 0x0003, 0x0005}, {2, 0x0009, 0x0011}, {4, 0x0021, 0x0041}}) {
        SCOPED_TRACE(c.code);
        doubles.injector.records.clear();
        pressKey(bank, c.code, 0, held);
        releaseKey(bank, c.code, 0, held);
        EXPECT_EQ(sent(), (Records{mouseRecord(c.press), mouseRecord(c.release)}));
    }
}

// The move flag is set as a bit and not added as a number: 0x0002 becomes 0x0003, while 0x8001,
// which has it already, stays as it is. Absolute moves also carry 0x8000.
TEST_F(Dispatch, MovesAddMoveToTheirFlags) {
    moveMouseRelative(-9, 6);
    moveMouseAbsolute(0, 65522);
    sendMouse(0x0002, 5, -5);
    sendMouse(0x8001, 1, 2);
    EXPECT_EQ(sent(), (Records{mouseRecord(0x0001, -9, 6), mouseRecord(0x8001, 0, 65522),
                               mouseRecord(0x0003, 5, -5), mouseRecord(0x8001, 1, 2)}));
}

TEST_F(Dispatch, SendsReturnWhatTheInjectionReturns) {
    // Reports 0 events taken, so a caller can be seen to pass a refusal on and not to answer 1
    // regardless.
    struct Refusing final : InputInjector {
        unsigned inject(const InputRecord&) override { return 0; }
        std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
    } refusing;
    EXPECT_EQ(sendKey(0x41, false), 1u);
    EXPECT_EQ(moveMouseRelative(1, 1), 1u);
    setInputInjector(&refusing);
    EXPECT_EQ(sendKey(0x41, false), 0u);
    // Code 1 is the left mouse button, so this covers the result of the mouse path through sendKey
    // as well.
    EXPECT_EQ(sendKey(1, true), 0u);
    EXPECT_EQ(moveMouseAbsolute(1, 1), 0u);
}

// Reads one button's byte out of a recorded device state. The state holds one byte per button from
// the offset of digital on, and at() throws if the recorded buffer is too short.
std::uint8_t sentButton(const RecordingDeviceIo::Control& control, unsigned index) {
    return control.input.at(offsetof(JoystickState, digital) + index);
}

// The button is the code less 256 and the device name counts from 1, so code 258 with joystick 3
// is button 2 of PPJoyIOCTL4.
TEST_F(Dispatch, JoystickCodesSetButtonsOfTheProfilesJoystick) {
    pressKey(bank, 258, 3, held);
    releaseKey(bank, 258, 0x0103, held);  // only the low 8 bits name the joystick
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(doubles.device.opened, std::vector<std::string>{"\\\\.\\PPJoyIOCTL4"});
    ASSERT_EQ(doubles.device.controls.size(), 3u);  // initial state, press, release
    EXPECT_EQ(sentButton(doubles.device.controls[0], 2), 0);
    EXPECT_EQ(sentButton(doubles.device.controls[1], 2), 1);
    EXPECT_EQ(sentButton(doubles.device.controls[2], 2), 0);
    ASSERT_NE(bank.slot(3), nullptr);
    // A joystick is made on first use and for the number asked for, so the other slots stay empty.
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        EXPECT_EQ(bank.slot(number) != nullptr, number == 3) << number;
    }
}

TEST_F(Dispatch, WholeJoystickRangeReachesButtonsZeroToNineteen) {
    for (KeyCode code = 256; code <= 275; ++code) {
        pressKey(bank, code, 0, held);
        EXPECT_EQ(bank.slot(0)->getButton(code - 256u), 1) << code;
    }
    EXPECT_TRUE(sent().empty());
    // One initial state when the joystick is made, then one state for each of the 20 presses.
    EXPECT_EQ(doubles.device.controls.size(), 21u);
}

TEST_F(Dispatch, JoystickOfFailedDeviceStaysAndReportsEachSend) {
    // Makes opening the device fail with Windows error 2, file not found.
    doubles.device.openError = 2;
    ::testing::internal::CaptureStdout();
    pressKey(bank, 256, 0, held);
    releaseKey(bank, 256, 0, held);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "CreateFile failed with error code 2 trying to open \\\\.\\PPJoyIOCTL1 device\n"
              "DeviceIoControl error 6\n"
              "DeviceIoControl error 6\n");
    // The failed joystick keeps its slot, so the release finds it there and does not open the
    // device again. Each of the two sends then reports error 6, invalid handle, on a line of its
    // own.
    EXPECT_EQ(doubles.device.opened.size(), 1u);  // no retry
    EXPECT_NE(bank.slot(0), nullptr);
}

TEST_F(Dispatch, JoystickNumbersWithoutSlotAreReportedOnceEachAndDropped) {
    ::testing::internal::CaptureStdout();
    // Twelve calls may print two lines. The last call's 0x01FF is reduced to its low byte, 255, so
    // it counts as the number already reported and not as a new one.
    for (int i = 0; i < 3; ++i) {
        pressKey(bank, 256, 16, held);
        releaseKey(bank, 256, 16, held);
        pressKey(bank, 257, 255, held);
        releaseKey(bank, 257, 0x01FF, held);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Device number 16 out of range.\nDevice number 255 out of range.\n");
    EXPECT_TRUE(doubles.device.opened.empty());
    EXPECT_TRUE(doubles.device.controls.empty());
    EXPECT_TRUE(sent().empty());
}

// The held set follows what actually went out: one entry per thing down on the PC, in press
// order; joystick buttons count per joystick number, and a dropped code holds nothing.
TEST_F(Dispatch, HeldSetFollowsWhatWasSent) {
    struct Step {
        const char* what;
        bool release;
        KeyCode code;
        std::uint16_t joystickNumber;
        std::vector<HeldInput> heldAfter;
    };
    // Joystick numbers matter for joystick codes alone: the mouse button pressed with number 7 is
    // held as {1, 0}, while button 258 of joysticks 3 and 4 makes two entries. A repeated press
    // keeps the key's first place in the order, and number 16 has no slot, so 259 is not held.
    const Step steps[] = {
        {"key", false, 0x41, 0, {{0x41, 0}}},
        {"mouse button", false, 1, 7, {{0x41, 0}, {1, 0}}},
        {"key pressed again", false, 0x41, 0, {{0x41, 0}, {1, 0}}},
        {"joystick button", false, 258, 3, {{0x41, 0}, {1, 0}, {258, 3}}},
        {"same button of another joystick", false, 258, 4, {{0x41, 0}, {1, 0}, {258, 3}, {258, 4}}},
        {"high byte of the number ignored", true, 258, 0x0103, {{0x41, 0}, {1, 0}, {258, 4}}},
        {"number without a slot", false, 259, 16, {{0x41, 0}, {1, 0}, {258, 4}}},
        {"release of something not held", true, 0x42, 0, {{0x41, 0}, {1, 0}, {258, 4}}},
        {"one release lets a twice-pressed key go", true, 0x41, 0, {{1, 0}, {258, 4}}},
    };
    for (const Step& s : steps) {
        if (s.release) {
            releaseKey(bank, s.code, s.joystickNumber, held);
        } else {
            pressKey(bank, s.code, s.joystickNumber, held);
        }
        EXPECT_EQ(held.inPressOrder(), s.heldAfter) << s.what;
    }
    // The five are the presses of 0x41, button 1 and 0x41 again, and the releases of 0x42 and
    // 0x41. The held set does not filter what is sent, even for a repeated press or a release of
    // something not held.
    EXPECT_EQ(sent().size(), 5u) << "every key and mouse event still goes out";
}

TEST_F(Dispatch, ReleaseAllLetsGoInPressOrderOnce) {
    pressKey(bank, 0x26, 0, held);
    pressKey(bank, 258, 2, held);
    pressKey(bank, 4, 0, held);
    doubles.injector.records.clear();
    // Making the joystick and pressing its button have already sent states, so the test compares
    // against this count.
    const std::size_t controlsBefore = doubles.device.controls.size();
    releaseAll(bank, held);
    EXPECT_EQ(sent(), (Records{keyRecordWithScan(0x26, 0x48, 0x000B), mouseRecord(0x0041)}));
    ASSERT_EQ(doubles.device.controls.size(), controlsBefore + 1);
    EXPECT_EQ(sentButton(doubles.device.controls.back(), 2), 0);
    EXPECT_TRUE(held.empty());
    // The first call emptied the held set, so a second one has nothing to send.
    releaseAll(bank, held);
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_EQ(doubles.device.controls.size(), controlsBefore + 1);
}

}  // namespace
}  // namespace VTR
