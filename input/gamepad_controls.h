#pragma once

#include <array>
#include <cstdint>

#include "input/joystick_state.h"

namespace VTR {

// What a joystick button becomes on the gamepad: a button, a trigger pulled all the way, one
// direction of the d-pad's hat, or nothing.
enum class PadControlKind : std::uint8_t { button, trigger, hat, none };

struct PadControl {
    PadControlKind kind = PadControlKind::none;
    std::uint16_t code = 0;    // the evdev button, or the trigger's or hat's axis
    std::int32_t pressed = 0;  // the axis value while held: 255 for a trigger, -1 or 1 on the hat
    const char* caption = "";  // what a game calls it, then the kernel's name for it
};

// JOY_00 to JOY_19 on the gamepad, in joystick button order; the codes are the kernel's.
inline constexpr std::array<PadControl, joystickButtonCount> gamepadControls = {{
    {PadControlKind::button, 0x130, 1, "A / south"},             // BTN_SOUTH
    {PadControlKind::button, 0x131, 1, "B / east"},              // BTN_EAST
    {PadControlKind::button, 0x133, 1, "X / north"},             // BTN_NORTH
    {PadControlKind::button, 0x134, 1, "Y / west"},              // BTN_WEST
    {PadControlKind::button, 0x136, 1, "LB / left shoulder"},    // BTN_TL
    {PadControlKind::button, 0x137, 1, "RB / right shoulder"},   // BTN_TR
    {PadControlKind::button, 0x13A, 1, "Back / select"},         // BTN_SELECT
    {PadControlKind::button, 0x13B, 1, "Start"},                 // BTN_START
    {PadControlKind::button, 0x13C, 1, "Guide / mode"},          // BTN_MODE
    {PadControlKind::button, 0x13D, 1, "LS / left thumb"},       // BTN_THUMBL
    {PadControlKind::button, 0x13E, 1, "RS / right thumb"},      // BTN_THUMBR
    {PadControlKind::trigger, 0x02, 255, "LT / left trigger"},   // ABS_Z
    {PadControlKind::trigger, 0x05, 255, "RT / right trigger"},  // ABS_RZ
    {PadControlKind::hat, 0x11, -1, "D-pad up"},                 // ABS_HAT0Y
    {PadControlKind::hat, 0x11, 1, "D-pad down"},
    {PadControlKind::hat, 0x10, -1, "D-pad left"},  // ABS_HAT0X
    {PadControlKind::hat, 0x10, 1, "D-pad right"},
    {},  // JOY_17 to JOY_19: nothing
    {},
    {},
}};

}  // namespace VTR
