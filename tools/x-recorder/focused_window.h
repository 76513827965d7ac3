#pragma once

#include <X11/Xlib.h>

namespace VTR {

// A window over the whole screen, left alone by any window manager (override-redirect),
// mapped and holding the keyboard focus once this returns; it gets the events of eventMask.
Window showFocusedWindow(Display* display, long eventMask);

}  // namespace VTR
