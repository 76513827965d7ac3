#pragma once

#include <memory>
#include <string>

#include "input/input_injector.h"
#include "input/keyboard_layout.h"

namespace VTR {

// The uinput injector with both its devices made; null when they cannot be, after saying
// why once on the error stream, in the words of the setting when it named uinput. The caller
// then goes on as auto would. Its keyboard's layout is chosen from the KeyboardLayout setting
// (empty when unset) and the sources, and said in one line on standard output.
std::unique_ptr<InputInjector> openUinputInjector(bool named,
                                                  const std::string& keyboardLayout = {},
                                                  const KeyboardLayoutSources& sources = {});

}  // namespace VTR
