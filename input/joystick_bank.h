#pragma once

// The virtual joysticks, one slot per joystick number 0-15, filled on first use.
// (Interface to be completed by the input work.)
namespace VTR {

class JoystickBank {
public:
    JoystickBank() = default;
    JoystickBank(const JoystickBank&) = delete;
    JoystickBank& operator=(const JoystickBank&) = delete;
};

}  // namespace VTR
