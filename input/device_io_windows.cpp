/*
 * Answers platformDeviceIo with the driver's device I/O, without any choosing.
 */
#include "input/device_io.h"
#include "input/driver_device_io.h"

namespace VTR {

DeviceIo& platformDeviceIo() {
    return driverDeviceIo();
}

}  // namespace VTR
