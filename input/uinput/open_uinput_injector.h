#pragma once

#include <memory>
#include <string>

#include "input/input_injector.h"
#include "input/keyboard_layout.h"

namespace VTR {

// Where uinput stands in the choice of an injector, which words its failure.
enum class UinputTurn {
    named,             // the setting names it; the choice goes on as auto would
    beforeTheXServer,  // auto on a Wayland session
    last,              // auto with neither an X server nor a Wayland session
};

// The uinput injector with both its devices made; null when they cannot be, after saying
// why once on the error stream, in the words of its turn. Its keyboard's layout is chosen from
// the KeyboardLayout setting (empty when unset) and the sources, and said in one line on
// standard output.
std::unique_ptr<InputInjector> openUinputInjector(UinputTurn turn,
                                                  const std::string& keyboardLayout = {},
                                                  const KeyboardLayoutSources& sources = {});

}  // namespace VTR
