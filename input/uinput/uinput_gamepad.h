#pragma once

#include <array>
#include <cstdint>

#include "input/joystick_state.h"
#include "input/uinput/evdev_event.h"
#include "input/uinput/uinput_api.h"

namespace VTR {

// What a gamepad shows: which joystick buttons it took as held, and where each axis of its
// hat stands, which the buttons alone do not say when both directions of an axis are held.
struct GamepadShown {
    std::array<bool, joystickButtonCount> held{};
    std::int32_t hatX = 0;
    std::int32_t hatY = 0;
    std::array<std::int32_t, 4> sticks{};  // ABS_X, ABS_Y, ABS_RX, ABS_RY

    friend bool operator==(const GamepadShown&, const GamepadShown&) = default;
};

// "Vantrel Gamepad n": the Xbox 360 pad's ids and exactly its buttons and axes, at rest.
UinputSetup uinputGamepadSetup(unsigned number);

// Where a pad's stick axis stands for a joystick axis value: 1..32767 over -32768..32767,
// the joystick's centre at 0.
std::int32_t gamepadStickValue(std::int32_t joystickAxis);

// Adds the events that take the pad from what it shows to the buttons of state (buttons,
// triggers, the hat, then the sticks from axes 0, 1, 3 and 4), then one sync, and returns what it
// shows after them. Of two opposite directions held together the one pressed later wins; releasing
// it gives the hat back to the other.
GamepadShown addGamepadChanges(const GamepadShown& shown, const JoystickState& state,
                               EvdevBatch& batch);

}  // namespace VTR
