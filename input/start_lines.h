#pragma once

#include <string_view>

namespace VTR {

// The start lines that say which injector and which joystick device are in use, read by
// people and by the end-to-end tests: "Injector: <what>", "Joystick: <what>".
void sayInjector(std::string_view what);
void sayJoystick(std::string_view what);

}  // namespace VTR
