#pragma once

#include <array>
#include <cstdint>

#include "input/joystick_state.h"
#include "input/uinput/evdev_event.h"
#include "input/uinput/uinput_api.h"

namespace VTR {

// Buttons 0-11 are the kernel's classic joystick block (BTN_TRIGGER..BTN_BASE6), 12-19 the
// first "trigger happy" buttons: joystick readers list both, in this order.
inline constexpr std::array<std::uint16_t, joystickButtonCount> uinputJoystickButtons = {
    0x120, 0x121, 0x122, 0x123, 0x124, 0x125, 0x126, 0x127, 0x128, 0x129,
    0x12A, 0x12B, 0x2C0, 0x2C1, 0x2C2, 0x2C3, 0x2C4, 0x2C5, 0x2C6, 0x2C7,
};

// X, Y, Z, RX, RY, RZ, throttle, rudder.
inline constexpr std::array<std::uint16_t, joystickAxisCount> uinputJoystickAxes = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
};

// The axis range of the joystick state: 1..32767 with the centre at 0x4000.
inline constexpr std::int32_t uinputJoystickAxisMinimum = 1;
inline constexpr std::int32_t uinputJoystickAxisMaximum = 32767;

// "Vantrel Joystick n" with every button released and every axis centred.
UinputSetup uinputJoystickSetup(unsigned number);

// The state a joystick device starts in, as its setup makes it.
JoystickState uinputJoystickStartState();

// Adds what changed from before to after (buttons, then axes held to the range), then
// one sync; nothing when nothing changed.
void addJoystickChanges(const JoystickState& before, const JoystickState& after, EvdevBatch& batch);

}  // namespace VTR
