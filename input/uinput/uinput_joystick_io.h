#pragma once

#include <array>
#include <bitset>

#include "input/device_io.h"
#include "input/joystick_state.h"
#include "input/uinput/uinput_device.h"

namespace VTR {

// The joystick driver's interface over kernel devices: opening joystick n's driver path
// makes "Vantrel Joystick n", and each state sent becomes the events that changed.
// It tells its own failures, once per joystick number, so the joysticks stay quiet.
class UinputJoystickIo final : public DeviceIo {
public:
    DeviceOpening open(const char* path) override;
    std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                          std::size_t inputSize, std::uint32_t& bytesReturned) override;
    void close(DeviceHandle handle) override;
    bool reportsItsOwnFailures() const override { return true; }

private:
    struct Joystick {
        UinputDevice device;
        JoystickState sent{};  // what the device shows
        unsigned opens = 0;    // the driver lets several writers share a joystick
        bool failing = false;  // its last write failed and was told
    };

    Joystick* joystickOf(DeviceHandle handle);

    std::array<Joystick, joystickNumberLimit> joysticks;
    std::bitset<joystickNumberLimit> toldUnmade;
};

// The one kernel joystick driver of the process.
UinputJoystickIo& uinputJoystickIo();

}  // namespace VTR
