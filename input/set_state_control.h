#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "input/device_io.h"
#include "input/joystick_state.h"

namespace VTR {

// The joystick state a control call carries, as the joystick driver checks it: 0 with state
// filled in; the driver's error for another control code or an input of the wrong size.
inline std::uint32_t readSetStateControl(std::uint32_t code, const void* input,
                                         std::size_t inputSize, JoystickState& state) {
    if (code != joystickSetStateCode) {
        return WindowsError::invalidFunction;
    }
    if (input == nullptr || inputSize != sizeof(JoystickState)) {
        return WindowsError::invalidParameter;
    }
    std::memcpy(&state, input, sizeof state);
    return 0;
}

}  // namespace VTR
