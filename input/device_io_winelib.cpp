#include <cstdio>

#include "input/device_io.h"
#include "input/driver_device_io.h"
#include "input/uinput_access.h"
#include "input/uinput_api.h"
#include "input/uinput_joystick_io.h"

namespace VTR {

namespace {

// Under Wine the joysticks are kernel devices where this user may make them, else the
// driver's path as on Windows, which says so once.
DeviceIo& chooseDeviceIo() {
    const int error = uinputApi().probe();
    if (error == 0) {
        return uinputJoystickIo();
    }
    std::printf("Joysticks use the joystick driver: %s.\n", describeUinputFailure(error).c_str());
    return driverDeviceIo();
}

}  // namespace

// Decided once, at the first joystick.
DeviceIo& platformDeviceIo() {
    static DeviceIo& io = chooseDeviceIo();
    return io;
}

}  // namespace VTR
