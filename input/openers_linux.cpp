#include <cstdlib>
#include <memory>

#include "input/backend_choice.h"
#include "input/input_injector.h"
#include "input/libei/portal_injector.h"
#include "input/uinput/open_uinput_injector.h"
#include "input/uinput/uinput_joystick_io.h"
#include "input/wayland_session.h"
#include "input/x11/display_keyboard_layout.h"
#include "input/x11/x11_input_injector.h"

namespace VTR {

// The native server on the Linux desktop: the desktop's portal, the X server or the kernel's
// devices, no Wine.
namespace {

// Until an injector is chosen and opened every record is refused, as SendInput refuses input
// it may not deliver, and no key has a scan code.
class UnavailableInputInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override { return 0; }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
};

InjectorInUse inUse;  // the chosen one, owned there

}  // namespace

InputInjector& platformInputInjector() {
    static UnavailableInputInjector unavailable;
    return inUse.injector != nullptr ? *inUse.injector : unavailable;
}

const char* choosePlatformInputInjector(InjectorChoice choice, const std::string& keyboardLayout) {
    inUse = {};
    InjectorOpeners openers;
    openers.waylandSession = isWaylandSession();
    openers.libei = openPortalInjector;
    openers.uinput = [&keyboardLayout](InjectorChoice asked) {
        KeyboardLayoutSources sources;
        sources.xServer = keyboardLayoutOfDisplay;
        sources.environment = std::getenv;
        return openUinputInjector(asked, keyboardLayout, sources);
    };
    openers.x11 = openX11InputInjector;
    inUse = chooseInjector(choice, openers);
    return inUse.name;
}

void closePlatformInputInjector() {
    inUse = {};
}

// No joystick driver exists here: the joysticks are kernel devices, or none when uinput
// cannot be used, which they say once each.
JoystickDeviceInUse chooseBuildsJoystickDevice(JoystickChoice choice) {
    JoystickDeviceOpeners openers;
    openers.uinput = &uinputJoystickIo();
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
