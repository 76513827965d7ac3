#pragma once

#include <array>
#include <cstdint>

#include "core/key_code.h"

namespace VTR {

// Keys that the keyboard sends with the extended-key prefix.
inline constexpr std::array<KeyCode, 15> extendedKeys = {
    0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2A, 0x2D, 0x2E, 0x6F, 0x90, 0xA3,
};

// Whether a virtual key goes out with the extended-key flag.
bool isExtendedKey(std::uint16_t virtualKey);

}  // namespace VTR
