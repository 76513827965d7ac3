#pragma once

#include "input/device_io.h"

namespace VTR {

// The Windows device I/O that reaches the joystick driver (Win32 builds only).
DeviceIo& driverDeviceIo();

}  // namespace VTR
