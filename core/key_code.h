#pragma once

#include <cstdint>

namespace VTR {

// What a handheld control produces: 0 nothing, 1-254 a Windows virtual-key code
// (1, 2 and 4 are the mouse buttons), 256-275 virtual joystick buttons 0-19.
using KeyCode = std::uint16_t;

inline constexpr KeyCode noKey = 0;  // KEY_NONE

}  // namespace VTR
