#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "input/device_io.h"
#include "input/joystick_state.h"
#include "input/vjoy/vjoy_api.h"

namespace VTR {

// The joystick driver's interface over vJoy: joystick n's driver path reaches vJoy device
// n + 1, and each state sent becomes the buttons and axes that changed. A device is taken
// at the first state sent to it and given back when nothing of ours uses it; one that
// cannot be taken is tried again with the next state. It tells each reason once, on
// standard output and in the log, so the joysticks stay quiet.
class VjoyJoystickIo final : public DeviceIo {
public:
    explicit VjoyJoystickIo(VjoyApi& library) : api(library) {}
    VjoyJoystickIo(const VjoyJoystickIo&) = delete;
    VjoyJoystickIo& operator=(const VjoyJoystickIo&) = delete;

    DeviceOpening open(const char* path) override;
    std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                          std::size_t inputSize, std::uint32_t& bytesReturned) override;
    void close(DeviceHandle handle) override;
    void letGo(DeviceHandle handle) override;
    bool reportsItsOwnFailures() const override { return true; }

private:
    enum Refusal { missing, busy, unanswered, tooFewButtons, stopped, refusalCount };

    struct Device {
        unsigned opens = 0;  // the driver lets several writers share a joystick
        bool acquired = false;
        unsigned buttons = 0;
        std::bitset<joystickAxisCount> axes;  // those the device has
        JoystickState shown{};                // what the device shows while acquired
        bool axesShown = false;               // false until the axes were set once
        std::bitset<refusalCount> told;
    };

    Device* deviceOf(DeviceHandle handle);
    // 0 once the device is ours, else a Windows error code after saying why.
    std::uint32_t acquire(unsigned number, Device& device);
    std::uint32_t show(unsigned number, Device& device, const JoystickState& state);
    // A write failed: what the device shows is unknown now.
    std::uint32_t lost(unsigned number, Device& device);
    void tell(Device& device, Refusal refusal, const std::string& line);

    VjoyApi& api;  // not owned; outlives this
    std::array<Device, joystickNumberLimit> devices;
    bool toldDisabled = false;
};

}  // namespace VTR
