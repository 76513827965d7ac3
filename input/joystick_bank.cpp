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

void JoystickBank::endFrame() {
    framing = false;
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        if (inFrame.test(number) && slots[number]) {
            slots[number]->endFrame();
        }
    }
    inFrame.reset();
}

void JoystickBank::use(unsigned number) {
    if (framing && !inFrame.test(number) && slots[number]) {
        inFrame.set(number);
        slots[number]->beginFrame();
    }
}

}  // namespace VTR
