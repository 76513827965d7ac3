#include "input/uinput/uinput_joystick.h"

#include <algorithm>
#include <string>

#include "input/uinput/uinput_ids.h"

namespace VTR {

UinputSetup uinputJoystickSetup(unsigned number) {
    UinputSetup setup =
        vantrelDeviceSetup("Vantrel Joystick " + std::to_string(number), vantrelJoystickProductId);
    setup.keys.assign(uinputJoystickButtons.begin(), uinputJoystickButtons.end());
    for (const std::uint16_t code : uinputJoystickAxes) {
        setup.absoluteAxes.push_back(
            {code, uinputJoystickAxisMinimum, uinputJoystickAxisMaximum, joystickAxisCentre});
    }
    return setup;
}

JoystickState uinputJoystickStartState() {
    JoystickState state{};
    state.signature = joystickSignature;
    state.numAnalog = joystickAxisCount;
    state.numDigital = joystickButtonCount;
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        state.analog[i] = joystickAxisCentre;
    }
    return state;
}

void addJoystickChanges(const JoystickState& before, const JoystickState& after,
                        EvdevBatch& batch) {
    for (std::size_t i = 0; i < joystickButtonCount; ++i) {
        const bool pressed = after.digital[i] != 0;
        if (pressed != (before.digital[i] != 0)) {
            batch.add(Evdev::key, uinputJoystickButtons[i], pressed ? 1 : 0);
        }
    }
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        const auto held = [](std::int32_t value) {
            return std::clamp(value, uinputJoystickAxisMinimum, uinputJoystickAxisMaximum);
        };
        const std::int32_t value = held(after.analog[i]);
        if (value != held(before.analog[i])) {
            batch.add(Evdev::absolute, uinputJoystickAxes[i], value);
        }
    }
    batch.synchronise();
}

}  // namespace VTR
