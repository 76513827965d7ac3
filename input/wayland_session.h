#pragma once

namespace VTR {

// True on a Wayland session, from the values of WAYLAND_DISPLAY and XDG_SESSION_TYPE (null
// when unset): a display named, or the session type "wayland".
bool isWaylandSession(const char* waylandDisplay, const char* sessionType);

// The same for this process's environment.
bool isWaylandSession();

}  // namespace VTR
