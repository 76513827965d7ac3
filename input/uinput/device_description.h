#pragma once

#include <libevdev/libevdev.h>

#include "input/uinput/uinput_api.h"

namespace VTR {

// libevdev's description of a device to make, filled from a setup: what the kernel device
// is made from. Owns the description, which is not needed once the device exists.
class DeviceDescription {
public:
    explicit DeviceDescription(const UinputSetup& setup);
    ~DeviceDescription() { libevdev_free(device); }
    DeviceDescription(const DeviceDescription&) = delete;
    DeviceDescription& operator=(const DeviceDescription&) = delete;

    // Null when libevdev had no memory for it.
    libevdev* get() const { return device; }
    // 0, ENOMEM, or EINVAL when libevdev refused a code of the setup.
    int error() const { return failure; }

private:
    libevdev* device;  // owned
    int failure = 0;
};

}  // namespace VTR
