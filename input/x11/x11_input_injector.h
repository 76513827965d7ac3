#pragma once

#include <memory>

#include "input/input_injector.h"

namespace VTR {

// Input synthesis through the X server (XTEST), which reaches every program on the display:
// native ones and those of any Wine server. Null when $DISPLAY cannot be opened or has no
// XTEST. It owns its own connection, used from the calling thread only.
std::unique_ptr<InputInjector> openX11InputInjector();

}  // namespace VTR
