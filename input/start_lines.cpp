#include "input/start_lines.h"

#include <cstdio>

namespace VTR {

void sayInjector(std::string_view what) {
    std::printf("Injector: %.*s\n", static_cast<int>(what.size()), what.data());
}

void sayJoystick(std::string_view what) {
    std::printf("Joystick: %.*s\n", static_cast<int>(what.size()), what.data());
}

}  // namespace VTR
