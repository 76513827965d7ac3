#include "input/wayland_session.h"

#include <cstdlib>
#include <cstring>

namespace VTR {

bool isWaylandSession(const char* waylandDisplay, const char* sessionType) {
    const bool displayNamed = waylandDisplay != nullptr && waylandDisplay[0] != '\0';
    return displayNamed || (sessionType != nullptr && std::strcmp(sessionType, "wayland") == 0);
}

bool isWaylandSession() {
    return isWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

}  // namespace VTR
