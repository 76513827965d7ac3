#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace VTR {

inline constexpr unsigned joystickNumberLimit = 16;  // numbers 0-15 reach a device
inline constexpr std::uint32_t joystickSetStateCode = 0x220000;

// "\\.\PPJoyIOCTL" followed by the driver's 1-based joystick number.
inline std::string joystickDevicePath(unsigned number) {
    return "\\\\.\\PPJoyIOCTL" + std::to_string(number + 1);
}

inline constexpr std::uint32_t joystickSignature = 0x53544143;
inline constexpr std::size_t joystickAxisCount = 8;
inline constexpr std::size_t joystickButtonCount = 20;
inline constexpr std::int32_t joystickAxisCentre = 0x4000;

// The message the joystick driver takes through joystickSetStateCode: sent as it lies in
// memory, so packed and little-endian with exactly this layout.
#pragma pack(push, 1)
struct JoystickState {
    std::uint32_t signature;
    std::uint8_t numAnalog;
    std::int32_t analog[joystickAxisCount];
    std::uint8_t numDigital;
    std::uint8_t digital[joystickButtonCount];
};
#pragma pack(pop)

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(JoystickState) == 58);
static_assert(offsetof(JoystickState, signature) == 0);
static_assert(offsetof(JoystickState, numAnalog) == 4);
static_assert(offsetof(JoystickState, analog) == 5);
static_assert(offsetof(JoystickState, numDigital) == 37);
static_assert(offsetof(JoystickState, digital) == 38);

}  // namespace VTR
