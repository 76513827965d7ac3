#include "input/device_io.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "input/joystick_driver/driver_device_io.h"
#include "input/virtual_joystick.h"

namespace VTR {
namespace {

// Without the joystick driver: the device is missing, and the handle that never opened
// is refused.
TEST(DeviceIo, WithoutTheDriverOpenFailsWithTwoAndSendsWithSix) {
    EXPECT_EQ(&deviceIo(), &platformDeviceIo());
    DeviceIo& io = driverDeviceIo();
    const DeviceOpening opening = io.open(joystickDevicePath(0).c_str());
    EXPECT_EQ(opening.handle, invalidDeviceHandle);
    EXPECT_EQ(opening.error, WindowsError::fileNotFound);

    const std::uint8_t state[58] = {};
    std::uint32_t bytesReturned = 99;
    EXPECT_EQ(
        io.control(invalidDeviceHandle, joystickSetStateCode, state, sizeof state, bytesReturned),
        WindowsError::invalidHandle);
}

TEST(DeviceIo, OpensOnlyExistingFilesAndSharesWriting) {
    DeviceIo& io = driverDeviceIo();
    char folder[MAX_PATH];
    char path[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_NE(GetTempFileNameA(folder, "vjd", 0, path), 0u);  // creates the file

    const DeviceOpening first = io.open(path);
    ASSERT_NE(first.handle, invalidDeviceHandle) << first.error;
    const DeviceOpening second = io.open(path);  // a second writer shares the device
    EXPECT_NE(second.handle, invalidDeviceHandle) << second.error;
    io.close(second.handle);
    io.close(first.handle);

    ASSERT_TRUE(DeleteFileA(path));
    EXPECT_EQ(io.open(path).error, WindowsError::fileNotFound);
    EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);  // not created
}

}  // namespace
}  // namespace VTR
