#include "input/x11/display_keyboard_layout.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "input/x11/x11_keymap.h"

namespace VTR {

namespace {
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
}  // namespace

std::optional<KeyboardLayoutInUse> keyboardLayoutOfDisplay() {
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return std::nullopt;
    }
    const X11Keymap keymap(display.get());
    if (!keymap.keycodesAreEvdev() || keymap.layoutName().empty()) {
        return std::nullopt;
    }
    return KeyboardLayoutInUse{keymap.keys(), keymap.layoutName(),
                               std::string("the X server on ") + DisplayString(display.get())};
}

}  // namespace VTR
