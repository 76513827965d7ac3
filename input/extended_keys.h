#pragma once

#include <cstdint>

#include "core/key_code.h"

namespace VTR {

// Whether a virtual key goes out with the extended-key flag: every key a PC keyboard sends
// behind E0, and Num Lock and Print, which Windows marks so.
bool isExtendedKey(std::uint16_t virtualKey);

// Pause goes by its virtual key, without the scan-code flag: its make code E1 1D 45 has no
// flag in a record, and its scan code without one would be Num Lock's.
inline constexpr KeyCode pauseKey = 0x13;

}  // namespace VTR
