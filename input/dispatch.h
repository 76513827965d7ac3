#pragma once

#include <array>
#include <cstdint>

#include "core/key_code.h"

namespace VTR {

class JoystickBank;

// Keys that the keyboard sends with the extended-key prefix.
inline constexpr std::array<KeyCode, 15> extendedKeys = {
    0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2A, 0x2D, 0x2E, 0x6F, 0x90, 0xA3,
};

inline constexpr KeyCode firstJoystickCode = 256;

// Press or release a key, mouse button or joystick button; noKey sends nothing. Only the low 8 bits
// of joystickNumber count; a joystick code for a number without a slot (16 and above) is dropped
// after one "out of range" line for that number.
void pressKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber);
void releaseKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber);

// One keyboard or mouse-button event; what the injection returns.
unsigned sendKey(KeyCode code, bool release);

// One mouse event with MOVE added to flags; what the injection returns.
unsigned sendMouse(std::uint16_t flags, std::int32_t dx, std::int32_t dy);
unsigned moveMouseRelative(std::int32_t dx, std::int32_t dy);
// x and y in normalised units, 0..65535 across the primary screen.
unsigned moveMouseAbsolute(std::int32_t x, std::int32_t y);

}  // namespace VTR
