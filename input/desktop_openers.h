#pragma once

#include <string>

#include "input/backend_choice.h"

namespace VTR {

// The injectors every build on the Linux desktop has, the kernel's uinput devices (with the
// keyboard in the KeyboardLayout setting's layout, empty when unset) and the X server, put
// among the openers.
void addDesktopInjectors(InjectorOpeners& openers, const std::string& keyboardLayout);

}  // namespace VTR
