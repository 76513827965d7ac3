#include "input/device_io.h"
#include "input/driver_device_io.h"
#include "input/uinput_api.h"
#include "input/uinput_joystick_io.h"

namespace VTR {

// Under Wine the joysticks are kernel devices where this user may make them, else the
// driver's path as on Windows; decided once, at the first joystick.
DeviceIo& platformDeviceIo() {
    static DeviceIo& io =
        uinputApi().probe() == 0 ? static_cast<DeviceIo&>(uinputJoystickIo()) : driverDeviceIo();
    return io;
}

}  // namespace VTR
