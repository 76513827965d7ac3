#pragma once

#include <cstdint>

namespace VTR {

// The PC set-1 scan code of a virtual key at its US-layout position, without the E0 prefix,
// as MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC) gives it with a US layout; 0 when none.
// Lets every platform build the same keyboard records as Windows does.
std::uint16_t usScanCodeOf(std::uint16_t virtualKey);

}  // namespace VTR
