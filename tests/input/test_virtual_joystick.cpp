/*
 * Checks how a VirtualJoystick opens its device, sends its state and closes, with a recording
 * device in place of the driver. Construction opens the device and sends a first state; after
 * that, setters change just the stored state, and update sends all of it. Failures are printed to
 * standard output, so the tests capture that output around the calls that fail.
 */
#include "input/virtual_joystick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The 58 bytes the driver expects for a joystick with the given buttons pressed.
Bytes expectedState(const std::vector<unsigned>& pressed = {}) {
    // The layout is 4 tag bytes, the axis count 8, eight 4-byte axes, the button count 20 and one
    // byte per button: 4 + 1 + 32 + 1 + 20 = 58. Buttons thus start at byte 38.
    Bytes bytes = {0x43, 0x41, 0x54, 0x53, 8};
    for (int axis = 0; axis < 8; ++axis) {
        // Each axis is 0x4000, the centre, with its low byte first.
        bytes.insert(bytes.end(), {0x00, 0x40, 0x00, 0x00});
    }
    bytes.push_back(20);
    bytes.resize(bytes.size() + 20, 0);
    for (unsigned button : pressed) {
        bytes[38 + button] = 1;
    }
    return bytes;
}

class Joystick : public ::testing::Test {
protected:
    InstalledDoubles doubles;
    // Refers into doubles, so it must stay declared after it.
    RecordingDeviceIo& device = doubles.device;
};

TEST_F(Joystick, DevicePathNamesTheDriversOneBasedJoystick) {
    EXPECT_EQ(joystickDevicePath(0), "\\\\.\\PPJoyIOCTL1");
    EXPECT_EQ(joystickDevicePath(9), "\\\\.\\PPJoyIOCTL10");
    EXPECT_EQ(joystickDevicePath(15), "\\\\.\\PPJoyIOCTL16");
    VirtualJoystick first(0);
    VirtualJoystick last(15);
    EXPECT_EQ(device.opened,
              (std::vector<std::string>{"\\\\.\\PPJoyIOCTL1", "\\\\.\\PPJoyIOCTL16"}));
}

TEST_F(Joystick, NewJoystickSendsCentredReleasedStateOnce) {
    VirtualJoystick joystick(4);
    EXPECT_TRUE(joystick.isOpen());
    ASSERT_EQ(device.controls.size(), 1u);
    EXPECT_EQ(device.controls[0].handle, RecordingDeviceIo::firstHandle);
    EXPECT_EQ(device.controls[0].code, 0x220000u);
    EXPECT_EQ(device.controls[0].input, expectedState());
}

TEST_F(Joystick, EveryUpdateSendsTheWholeState) {
    VirtualJoystick joystick(0);
    joystick.setButton(3, 1);
    EXPECT_EQ(joystick.update(), 0u);
    joystick.setButton(5, 1);
    joystick.update();
    joystick.setButton(3, 0);
    joystick.update();
    joystick.setButton(19, 1);
    joystick.update();
    // One send from the constructor and four from the updates: setButton by itself sends nothing.
    ASSERT_EQ(device.controls.size(), 5u);
    EXPECT_EQ(device.controls[1].input, expectedState({3}));
    EXPECT_EQ(device.controls[2].input, expectedState({3, 5}));
    EXPECT_EQ(device.controls[3].input, expectedState({5}));
    EXPECT_EQ(device.controls[4].input, expectedState({5, 19}));
    EXPECT_EQ(joystick.getButton(5), 1);
    EXPECT_EQ(joystick.getButton(3), 0);
    joystick.clearButtons();
    joystick.update();
    EXPECT_EQ(device.controls.back().input, expectedState());
}

TEST_F(Joystick, NumberAboveFifteenOpensAndSendsNothing) {
    ::testing::internal::CaptureStdout();
    VirtualJoystick joystick(16);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Device number 16 out of range.\n");
    EXPECT_FALSE(joystick.isOpen());
    EXPECT_TRUE(device.opened.empty());
    EXPECT_TRUE(device.controls.empty());
}

// A joystick that failed to open skips the initial state, but update still calls the device with
// the invalid handle and returns that error. Errors come back as return values and printed text,
// not as exceptions.
TEST_F(Joystick, FailedOpenIsReportedAndEverySendFailsOnTheInvalidHandle) {
    device.openError = 2;
    ::testing::internal::CaptureStdout();
    VirtualJoystick joystick(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "CreateFile failed with error code 2 trying to open \\\\.\\PPJoyIOCTL2 device\n");
    EXPECT_FALSE(joystick.isOpen());
    EXPECT_TRUE(device.controls.empty());

    joystick.setButton(0, 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(joystick.update(), 6u);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "DeviceIoControl error 6\n");
    EXPECT_EQ(joystick.getLastError(), 6u);
    ASSERT_EQ(device.controls.size(), 1u);
    EXPECT_EQ(device.controls[0].handle, invalidDeviceHandle);
    EXPECT_EQ(device.opened.size(), 1u);  // no reopening
}

TEST_F(Joystick, FailedSendsReportTheirErrorAndKeepTheHandle) {
    VirtualJoystick joystick(0);
    struct Case {
        std::uint32_t error;
        std::string output;
    };
    const std::vector<Case> cases = {
        {2, "Underlying joystick device deleted. Exiting read loop\nDeviceIoControl error 2\n"},
        {31, "DeviceIoControl error 31\n"},
        {1167, "DeviceIoControl error 1167\n"},
    };
    for (const Case& c : cases) {
        device.controlError = c.error;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(joystick.update(), c.error);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
        EXPECT_EQ(joystick.getLastError(), c.error);
        EXPECT_TRUE(joystick.isOpen());
    }
    device.controlError = 0;
    EXPECT_EQ(joystick.update(), 0u);
    // A successful send does not reset the stored error, so only the return value of update tells
    // whether the latest send worked.
    EXPECT_EQ(joystick.getLastError(), 1167u);  // kept from the last failure
    EXPECT_EQ(device.controls.back().handle, RecordingDeviceIo::firstHandle);
}

TEST_F(Joystick, AxesConvertBetweenPercentAndDriverUnits) {
    VirtualJoystick joystick(0);
    struct Case {
        std::int8_t percent;
        std::int32_t stored;
        int readBack;
    };
    // The stored values fit 1 + percent * 32766 / 100 with the fraction cut off: 1 gives 327 + 1 =
    // 328. Reading back cuts again, so 1 returns as 0 and 127 as 126. Percentages outside 0..100
    // are not clamped.
    const std::vector<Case> cases = {
        {0, 1, 0},          {50, 0x4000, 50}, {100, 32767, 100}, {1, 328, 0},
        {-50, -16382, -50}, {-1, -326, 0},    {127, 41613, 126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.percent));
        joystick.setAxis(2, c.percent);
        const std::int32_t stored = joystick.getState().analog[2];  // copied out of the packing
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(joystick.getAxis(2), c.readBack);
    }
    joystick.centerAxes();
    EXPECT_EQ(joystick.getAxis(2), 50);
    joystick.update();
    EXPECT_EQ(device.controls.back().input, expectedState());
}

// The destructor closes a device that is still open, but not one already closed by hand, and a
// joystick that never opened closes nothing. The count therefore goes 1, 2, 2.
TEST_F(Joystick, ClosingClosesTheDeviceOnce) {
    {
        VirtualJoystick joystick(0);
        joystick.close();
        EXPECT_FALSE(joystick.isOpen());
        EXPECT_EQ(device.closed, std::vector<DeviceHandle>{RecordingDeviceIo::firstHandle});
    }
    EXPECT_EQ(device.closed.size(), 1u);
    { VirtualJoystick destroyedOpen(1); }
    EXPECT_EQ(device.closed.size(), 2u);
    device.openError = 2;
    ::testing::internal::CaptureStdout();
    {
        VirtualJoystick unopened(2);
        unopened.close();
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(device.closed.size(), 2u);
}

TEST_F(Joystick, KeepsTheDeviceIoItWasOpenedThrough) {
    RecordingDeviceIo later;
    {
        VirtualJoystick joystick(0);
        setDeviceIo(&later);
        joystick.setButton(1, 1);
        joystick.update();
        joystick.close();
    }
    // The recorder named later is local to this test, so the global pointer must be set back
    // before it goes out of scope.
    setDeviceIo(&device);
    EXPECT_EQ(device.controls.size(), 2u);  // initial state and the update
    EXPECT_EQ(device.closed, std::vector<DeviceHandle>{RecordingDeviceIo::firstHandle});
    EXPECT_TRUE(later.opened.empty());
    EXPECT_TRUE(later.controls.empty());
    EXPECT_TRUE(later.closed.empty());
}

}  // namespace
}  // namespace VTR
