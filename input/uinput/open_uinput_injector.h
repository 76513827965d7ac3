#pragma once

#include <memory>

#include "core/injector_choice.h"
#include "input/input_injector.h"

namespace VTR {

// The uinput injector with both its devices made; null when they cannot be, after saying
// why once on the error stream. The caller then goes on as auto would.
std::unique_ptr<InputInjector> openUinputInjector(InjectorChoice choice);

}  // namespace VTR
