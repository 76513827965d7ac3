#pragma once

#include <cstdint>

namespace VTR {

// One synthetic input event in the form the platform's injection service takes; the
// platform file copies it field by field into the native record.
enum class InputType : std::uint32_t { mouse = 0, keyboard = 1 };

struct KeyboardInput {
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    std::uint32_t flags = 0;
    std::uint32_t time = 0;
    std::uintptr_t extraInfo = 0;

    friend bool operator==(const KeyboardInput&, const KeyboardInput&) = default;
};

struct MouseInput {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;
    std::uint32_t time = 0;
    std::uintptr_t extraInfo = 0;

    friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

// Only the half that type names is used; the other stays zero.
struct InputRecord {
    InputType type = InputType::mouse;
    KeyboardInput keyboard;
    MouseInput mouse;

    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

// The platform's flag values, under names that need no platform header.
namespace KeyFlag {
inline constexpr std::uint32_t extendedKey = 0x0001;
inline constexpr std::uint32_t keyUp = 0x0002;
inline constexpr std::uint32_t scanCode = 0x0008;
}  // namespace KeyFlag

namespace MouseFlag {
inline constexpr std::uint16_t move = 0x0001;
inline constexpr std::uint16_t leftDown = 0x0002;
inline constexpr std::uint16_t leftUp = 0x0004;
inline constexpr std::uint16_t rightDown = 0x0008;
inline constexpr std::uint16_t rightUp = 0x0010;
inline constexpr std::uint16_t middleDown = 0x0020;
inline constexpr std::uint16_t middleUp = 0x0040;
inline constexpr std::uint16_t absolute = 0x8000;
}  // namespace MouseFlag

// The largest coordinate of an absolute move: 0..normalisedMaximum spans the primary screen.
inline constexpr std::int32_t normalisedMaximum = 65535;

}  // namespace VTR
