#pragma once

#include <optional>

#include "input/keyboard_layout.h"

namespace VTR {

// The layout in use in the X server's keymap where $DISPLAY opens (Xwayland's follows the
// desktop's), read once; nothing when no server opens or its keycodes are not evdev's.
std::optional<KeyboardLayoutInUse> keyboardLayoutOfDisplay();

}  // namespace VTR
