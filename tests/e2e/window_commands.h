#pragma once

#include <string>

namespace VTR::E2E {

// Menu command ids in the order the window builds its File menu.
constexpr int connectCommand = 4;
constexpr int disconnectCommand = 5;
constexpr int exitCommand = 8;

// What the window is told, as a person or the session would: through the Win32 probe named
// with --probe=PATH/window_probe.exe. A test failure when the probe cannot tell it.
void tellWindow(const std::string& arguments);

}  // namespace VTR::E2E
