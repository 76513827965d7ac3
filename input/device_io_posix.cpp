#include "input/device_io.h"
#include "input/uinput_joystick_io.h"

namespace VTR {

// No joystick driver exists here: the joysticks are kernel devices, or none when uinput
// cannot be used, which they say once each.
DeviceIo& platformDeviceIo() {
    return uinputJoystickIo();
}

}  // namespace VTR
