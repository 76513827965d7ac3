#pragma once

#include <span>

#include "input/uinput/uinput_api.h"

namespace VTR {

// One kernel input device made through the uinput service it was made with; gone with
// the object.
class UinputDevice {
public:
    UinputDevice() = default;
    ~UinputDevice() { destroy(); }
    UinputDevice(const UinputDevice&) = delete;
    UinputDevice& operator=(const UinputDevice&) = delete;

    // Makes the device: 0, or the errno value why it could not be made.
    int create(const UinputSetup& setup);
    // 0, or the errno value of the first event that failed; a device never made gives ENODEV.
    int write(std::span<const EvdevEvent> events);
    void destroy();

    bool exists() const { return handle != invalidUinputHandle; }

private:
    UinputApi* api = nullptr;                   // not owned
    UinputHandle handle = invalidUinputHandle;  // owned
};

}  // namespace VTR
