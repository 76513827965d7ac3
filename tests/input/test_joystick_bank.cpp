/*
 * Checks the bank that owns the virtual joysticks by number: empty slots at first, devices closed
 * when the bank is destroyed, and a single note for each number out of range.
 */
#include "input/joystick_bank.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

TEST(JoystickBank, StartsEmptyAndDestructionClosesUsedSlotsInOrder) {
    InstalledDoubles doubles;
    {
        JoystickBank bank;
        for (unsigned number = 0; number < 16; ++number) {
            EXPECT_EQ(bank.slot(number), nullptr) << number;
        }
        bank.slot(7) = std::make_unique<VirtualJoystick>(7);
        bank.slot(2) = std::make_unique<VirtualJoystick>(2);
        EXPECT_TRUE(doubles.device.closed.empty());
    }
    // Handles are given out in the order of opening, so joystick 7, made first, has the first one.
    // Closing goes by slot number instead, so joystick 2 is closed before it.
    const DeviceHandle seven = RecordingDeviceIo::firstHandle;
    const DeviceHandle two = RecordingDeviceIo::firstHandle + 1;
    EXPECT_EQ(doubles.device.closed, (std::vector<DeviceHandle>{two, seven}));
}

TEST(JoystickBank, OutOfRangeNumbersAreNotedOnceEach) {
    JoystickBank bank;
    EXPECT_TRUE(bank.noteOutOfRange(16));
    EXPECT_FALSE(bank.noteOutOfRange(16));
    EXPECT_TRUE(bank.noteOutOfRange(255));
    EXPECT_FALSE(bank.noteOutOfRange(255));
    EXPECT_FALSE(bank.noteOutOfRange(16));
    EXPECT_TRUE(JoystickBank().noteOutOfRange(16));  // per bank
}

}  // namespace
}  // namespace VTR
