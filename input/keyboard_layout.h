#pragma once

#include <functional>
#include <optional>
#include <string>

#include "input/xkb_keys.h"

namespace VTR {

// A keyboard layout with its keys, and where it was found.
struct KeyboardLayoutInUse {
    XkbKeys keys;
    std::string name;    // "de", "us(dvorak)"
    std::string source;  // "KeyboardLayout= in vantrel.ini", "the X server on :0", ...
};

// Where the uinput keyboard's layout may come from, in the order they are asked.
struct KeyboardLayoutSources {
    // The layout of the X server's keymap where $DISPLAY opens; unset or nothing when none.
    std::function<std::optional<KeyboardLayoutInUse>()> xServer;
    // The process environment (XKB_DEFAULT_LAYOUT, XKB_DEFAULT_VARIANT).
    std::function<const char*(const char*)> environment;
    // The system's keyboard setting, in the form Debian keeps it (XKBLAYOUT="de").
    std::string systemFile = "/etc/default/keyboard";
};

// The layout the desktop applies to the uinput keyboard's keys, which have none of their own:
// KeyboardLayout= when set, else the X server's, else the environment's, else the system's,
// else us. A source whose layout xkbcommon does not know is said on the error stream and
// passed over.
KeyboardLayoutInUse chooseKeyboardLayout(const std::string& setting,
                                         const KeyboardLayoutSources& sources);

}  // namespace VTR
