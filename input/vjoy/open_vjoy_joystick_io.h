#pragma once

#include <string>

#include "input/device_io.h"

namespace VTR {

// vJoy's device I/O over its feeder library, looked for where the installer puts it and
// loaded once (Win32 builds only); null after putting why into why.
DeviceIo* openVjoyJoystickIo(std::string& why);

}  // namespace VTR
