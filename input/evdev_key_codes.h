#pragma once

#include <cstdint>

namespace VTR {

// The Linux evdev key code (KEY_*) of the key that a PC set-1 scan code names, with extended
// true for the E0-prefixed codes; 0 when no key has that code.
std::uint16_t evdevKeyCodeOf(std::uint16_t scanCode, bool extended);

}  // namespace VTR
