#pragma once

#include <cstdint>

namespace VTR {

// The X keysym of the key a virtual-key code names on a US layout; 0 when there is none.
// The X server injector's way to a key where the scan code gives none.
std::uint32_t keysymOfVirtualKey(std::uint16_t virtualKey);

}  // namespace VTR
