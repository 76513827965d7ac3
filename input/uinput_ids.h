#pragma once

#include <cstdint>

namespace VTR {

// The ids the virtual devices carry on the virtual bus; no maker has them.
inline constexpr std::uint16_t vantrelVendorId = 0x5654;
inline constexpr std::uint16_t vantrelJoystickProductId = 0x0001;
inline constexpr std::uint16_t vantrelKeyboardMouseProductId = 0x0002;
inline constexpr std::uint16_t vantrelPointerProductId = 0x0003;
inline constexpr std::uint16_t vantrelDeviceVersion = 0x0100;

}  // namespace VTR
