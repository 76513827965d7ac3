#include "input/joystick_bank.h"

namespace VTR {

JoystickBank::~JoystickBank() {
    for (auto& joystick : slots) {
        if (joystick) {
            joystick->close();
            joystick.reset();
        }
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
