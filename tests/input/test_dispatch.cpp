#include "input/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "input/joystick_bank.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Records = std::vector<InputRecord>;

class Dispatch : public ::testing::Test {
protected:
    InstalledDoubles doubles;
    JoystickBank bank;
    const Records& sent() const { return doubles.injector.records; }
};

TEST_F(Dispatch, KeyPressAndReleaseCarryScanCodeAndFlags) {
    struct Case {
        KeyCode code;
        std::uint32_t press;
        std::uint32_t release;
    };
    const std::vector<Case> cases = {
        {0x41, 0x0008, 0x000A},                           // KEY_A
        {0x2C, 0x0008, 0x000A},                           // KEY_SNAPSHOT is not extended
        {0xA5, 0x0008, 0x000A},                           // KEY_RMENU
        {0x5B, 0x0008, 0x000A},                           // KEY_LWIN
        {0x5C, 0x0008, 0x000A},                           // KEY_RWIN
        {0x5D, 0x0008, 0x000A},                           // KEY_APPS
        {0x03, 0x0008, 0x000A},                           // KEY_CANCEL is a key, not a mouse button
        {0x05, 0x0008, 0x000A},                           // KEY_XBUTTON1
        {0x06, 0x0008, 0x000A},                           // KEY_XBUTTON2
        {255, 0x0008, 0x000A},    {276, 0x0008, 0x000A},  // one past the joystick range
        {0xFFFF, 0x0008, 0x000A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        doubles.injector.records.clear();
        pressKey(bank, c.code, 0);
        releaseKey(bank, c.code, 0);
        EXPECT_EQ(sent(), (Records{keyRecord(c.code, c.press), keyRecord(c.code, c.release)}));
    }
    EXPECT_TRUE(doubles.device.opened.empty());
}

TEST_F(Dispatch, NoKeyInjectsNothingWhateverTheJoystick) {
    for (std::uint16_t joystick : {0, 3, 20, 0x0105}) {
        SCOPED_TRACE(joystick);
        pressKey(bank, 0, joystick);
        releaseKey(bank, 0, joystick);
    }
    EXPECT_EQ(sent(), Records{});
    EXPECT_TRUE(doubles.device.opened.empty());
}

TEST_F(Dispatch, ExactlyTheFifteenExtendedKeysCarryTheExtendedFlag) {
    const std::vector<KeyCode> extended = {0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
                                           0x28, 0x2A, 0x2D, 0x2E, 0x6F, 0x90, 0xA3};
    for (KeyCode code = 0; code < 256; ++code) {
        if (code == 0 || code == 1 || code == 2 || code == 4) {  // no key, the mouse buttons
            continue;
        }
        const bool isExtended = std::find(extended.begin(), extended.end(), code) != extended.end();
        doubles.injector.records.clear();
        pressKey(bank, code, 0);
        releaseKey(bank, code, 0);
        const std::uint32_t extendedFlag = isExtended ? 0x0001 : 0;
        EXPECT_EQ(sent(), (Records{keyRecord(code, 0x0008 | extendedFlag),
                                   keyRecord(code, 0x000A | extendedFlag)}))
            << "code 0x" << std::hex << code;
    }
}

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
        pressKey(bank, c.code, 0);
        releaseKey(bank, c.code, 0);
        EXPECT_EQ(sent(), (Records{mouseRecord(c.press), mouseRecord(c.release)}));
    }
}

TEST_F(Dispatch, MovesAddMoveToTheirFlags) {
    moveMouseRelative(-9, 6);
    moveMouseAbsolute(0, 65522);
    sendMouse(0x0002, 5, -5);
    sendMouse(0x8001, 1, 2);
    EXPECT_EQ(sent(), (Records{mouseRecord(0x0001, -9, 6), mouseRecord(0x8001, 0, 65522),
                               mouseRecord(0x0003, 5, -5), mouseRecord(0x8001, 1, 2)}));
}

TEST_F(Dispatch, SendsReturnWhatTheInjectionReturns) {
    struct Refusing final : InputInjector {
        unsigned inject(const InputRecord&) override { return 0; }
        std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
    } refusing;
    EXPECT_EQ(sendKey(0x41, false), 1u);
    EXPECT_EQ(moveMouseRelative(1, 1), 1u);
    setInputInjector(&refusing);
    EXPECT_EQ(sendKey(0x41, false), 0u);
    EXPECT_EQ(sendKey(1, true), 0u);
    EXPECT_EQ(moveMouseAbsolute(1, 1), 0u);
}

std::uint8_t sentButton(const RecordingDeviceIo::Control& control, unsigned index) {
    return control.input.at(offsetof(JoystickState, digital) + index);
}

TEST_F(Dispatch, JoystickCodesSetButtonsOfTheProfilesJoystick) {
    pressKey(bank, 258, 3);
    releaseKey(bank, 258, 0x0103);  // only the low 8 bits name the joystick
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(doubles.device.opened, std::vector<std::string>{"\\\\.\\PPJoyIOCTL4"});
    ASSERT_EQ(doubles.device.controls.size(), 3u);  // initial state, press, release
    EXPECT_EQ(sentButton(doubles.device.controls[0], 2), 0);
    EXPECT_EQ(sentButton(doubles.device.controls[1], 2), 1);
    EXPECT_EQ(sentButton(doubles.device.controls[2], 2), 0);
    ASSERT_NE(bank.slot(3), nullptr);
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        EXPECT_EQ(bank.slot(number) != nullptr, number == 3) << number;
    }
}

TEST_F(Dispatch, WholeJoystickRangeReachesButtonsZeroToNineteen) {
    for (KeyCode code = 256; code <= 275; ++code) {
        pressKey(bank, code, 0);
        EXPECT_EQ(bank.slot(0)->getButton(code - 256u), 1) << code;
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(doubles.device.controls.size(), 21u);
}

TEST_F(Dispatch, JoystickOfFailedDeviceStaysAndReportsEachSend) {
    doubles.device.openError = 2;
    ::testing::internal::CaptureStdout();
    pressKey(bank, 256, 0);
    releaseKey(bank, 256, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "CreateFile failed with error code 2 trying to open \\\\.\\PPJoyIOCTL1 device\n"
              "DeviceIoControl error 6\n"
              "DeviceIoControl error 6\n");
    EXPECT_EQ(doubles.device.opened.size(), 1u);  // no retry
    EXPECT_NE(bank.slot(0), nullptr);
}

TEST_F(Dispatch, JoystickNumbersWithoutSlotAreReportedOnceEachAndDropped) {
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) {
        pressKey(bank, 256, 16);
        releaseKey(bank, 256, 16);
        pressKey(bank, 257, 255);
        releaseKey(bank, 257, 0x01FF);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Device number 16 out of range.\nDevice number 255 out of range.\n");
    EXPECT_TRUE(doubles.device.opened.empty());
    EXPECT_TRUE(doubles.device.controls.empty());
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace VTR
