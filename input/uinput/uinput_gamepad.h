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

    friend bool operator==(const GamepadShown&, const GamepadShown&) = default;
};

// "Vantrel Gamepad n": the Xbox 360 pad's ids and exactly its buttons and axes, at rest.
UinputSetup uinputGamepadSetup(unsigned number);

// Adds the events that take the pad from what it shows to the buttons of state (buttons,
// triggers, then the hat), then one sync, and returns what it shows after them. Of two
// opposite directions held together the one pressed later wins; releasing it gives the hat
// back to the other.
GamepadShown addGamepadChanges(const GamepadShown& shown, const JoystickState& state,
                               EvdevBatch& batch);

}  // namespace VTR
