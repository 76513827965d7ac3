#pragma once

#include "input/input_injector.h"

namespace VTR {

// Injection through SendInput, with MapVirtualKeyA's scan codes (one per process).
InputInjector& sendInputInjector();

}  // namespace VTR
