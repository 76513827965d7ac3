#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VTR {

// The handheld's 80 slots, then the phone's two sticks.
inline constexpr std::size_t profileSlotCount = 90;

// The mapping of one profile number, addressed by the fixed slot numbers below.
using Profile = std::array<std::uint16_t, profileSlotCount>;

namespace Slot {
inline constexpr std::size_t mouse = 1;
inline constexpr std::size_t joy = 2;
// Up, Down, Left, Right, A, B, X, Y, L, R, Start, Select, Lid, Blue, Yellow, Red, Green.
inline constexpr std::size_t firstButton = 3;
inline constexpr std::size_t buttonCount = 17;
inline constexpr std::size_t up = 3;
inline constexpr std::size_t down = 4;
inline constexpr std::size_t left = 5;
inline constexpr std::size_t right = 6;
inline constexpr std::size_t a = 7;
inline constexpr std::size_t b = 8;
inline constexpr std::size_t x = 9;
inline constexpr std::size_t y = 10;
inline constexpr std::size_t l = 11;
inline constexpr std::size_t r = 12;
inline constexpr std::size_t start = 13;
inline constexpr std::size_t select = 14;
inline constexpr std::size_t lid = 15;
inline constexpr std::size_t blue = 16;
inline constexpr std::size_t yellow = 17;
inline constexpr std::size_t red = 18;
inline constexpr std::size_t green = 19;
// Touch button k has its key in touchKey + k and its rectangle in touchX/Y/W/H + k.
inline constexpr std::size_t touchButtonCount = 12;
inline constexpr std::size_t touchKey = 20;
inline constexpr std::size_t touchX = 32;
inline constexpr std::size_t touchY = 44;
inline constexpr std::size_t touchW = 56;
inline constexpr std::size_t touchH = 68;
inline constexpr std::size_t touchEnd = 80;
// What each stick drives (StickMode), then its keys for up, down, left and right.
inline constexpr std::size_t leftStick = 80;
inline constexpr std::size_t rightStick = 81;
inline constexpr std::size_t stickDirectionCount = 4;
inline constexpr std::size_t leftStickKeys = 82;
inline constexpr std::size_t rightStickKeys = 86;
}  // namespace Slot

// Values of the Mouse slot; any other value makes the touch screen produce nothing.
namespace MouseMode {
inline constexpr std::uint16_t relative = 0;
inline constexpr std::uint16_t absolute = 1;
inline constexpr std::uint16_t buttons = 2;
}  // namespace MouseMode

// Values of a stick's slot; any other value drives nothing, as none does.
namespace StickMode {
inline constexpr std::uint16_t none = 0;
inline constexpr std::uint16_t joystick = 1;
inline constexpr std::uint16_t mouse = 2;
inline constexpr std::uint16_t keys = 3;
}  // namespace StickMode

}  // namespace VTR
