/*
 * Ties a frame on the injector and the joystick bank to one object's lifetime.
 */
#include "input/input_frame.h"

#include "input/input_injector.h"
#include "input/joystick_bank.h"

namespace VTR {

InputFrame::InputFrame(JoystickBank& joysticks) : bank(joysticks), injector(inputInjector()) {
    injector.beginFrame();
    bank.beginFrame();
}

InputFrame::~InputFrame() {
    // The injector's frame ends before the joysticks'.
    injector.endFrame();
    bank.endFrame();
}

}  // namespace VTR
