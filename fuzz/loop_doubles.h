#pragma once

// What both datagram targets put behind the loop: counting doubles at the injection and
// joystick device seams, and a folder of profiles that reach every kind of output.
#include <cstddef>
#include <cstdint>

#include "fuzz/invariant.h"
#include "input/device_io.h"
#include "input/input_injector.h"

namespace VTR {

class CountingInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord& record) override {
        if (record.type != InputType::keyboard && record.type != InputType::mouse) {
            invariantBroken("an injected record of no known type");
        }
        ++events;
        return 1;
    }
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override { return virtualKey; }

    std::size_t events = 0;
};

// A driver that opens every joystick; each control request counts as an event.
class CountingDeviceIo final : public DeviceIo {
public:
    DeviceOpening open(const char*) override { return {++lastHandle, 0}; }
    std::uint32_t control(DeviceHandle handle, std::uint32_t, const void*, std::size_t,
                          std::uint32_t& bytesReturned) override {
        if (handle == invalidDeviceHandle || handle > lastHandle) {
            invariantBroken("a control request on a handle that was never opened");
        }
        bytesReturned = 0;
        ++events;
        return 0;
    }
    void close(DeviceHandle) override {}

    DeviceHandle lastHandle = 0;
    std::size_t events = 0;
};

// Profiles with every mouse mode (and one without output), joystick numbers in and out of
// range, mouse buttons, keys and joystick buttons; every seventeenth number has no file.
void writeFuzzProfiles();

}  // namespace VTR
