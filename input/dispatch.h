#pragma once

#include <cstdint>

#include "core/held_inputs.h"
#include "core/key_code.h"
#include "input/extended_keys.h"

namespace VTR {

class JoystickBank;

inline constexpr KeyCode firstJoystickCode = 256;

// Press or release a key, mouse button or joystick button, and note it in held, the set of
// whoever sends it; noKey sends nothing. Only the low 8 bits of joystickNumber count; a joystick
// code for a number without a slot (16 and above) is dropped after one "out of range" line for
// that number.
void pressKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber, HeldInputs& held);
void releaseKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber, HeldInputs& held);

// How held names what pressKey with these arguments holds down.
HeldInput heldInputOf(KeyCode code, std::uint16_t joystickNumber);

// Releases everything in held, in the order it was pressed, as one frame, and empties it.
void releaseAll(JoystickBank& bank, HeldInputs& held);

// One keyboard or mouse-button event; what the injection returns.
unsigned sendKey(KeyCode code, bool release);

// One mouse event with MOVE added to flags; what the injection returns.
unsigned sendMouse(std::uint16_t flags, std::int32_t dx, std::int32_t dy);
unsigned moveMouseRelative(std::int32_t dx, std::int32_t dy);
// x and y in normalised units, 0..normalisedMaximum across the primary screen.
unsigned moveMouseAbsolute(std::int32_t x, std::int32_t y);

}  // namespace VTR
