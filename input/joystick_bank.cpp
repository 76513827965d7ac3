#include "input/joystick_bank.h"

namespace VTR {

JoystickBank::~JoystickBank() {
    // Each joystick closes its device as it is destroyed.
    for (auto& joystick : slots) {
        joystick.reset();
    }
}

bool JoystickBank::noteOutOfRange(std::uint8_t number) {
    if (reportedOutOfRange.test(number)) {
        return false;
    }
    reportedOutOfRange.set(number);
    return true;
}

}  // namespace VTR
