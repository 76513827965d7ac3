#include "input/backend_choice.h"
#include "input/desktop_openers.h"
#include "input/input_injector.h"
#include "input/libei/portal_injector.h"
#include "input/uinput/uinput_joystick_io.h"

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

const char* choosePlatformInputInjector(std::string_view choice,
                                        const std::string& keyboardLayout) {
    inUse = {};
    InjectorOpeners openers;
    addDesktopInjectors(openers, keyboardLayout);
    openers.ways["libei"] = [](const InjectorRequest& request) {
        return ownedInjector(openPortalInjector(request.next));
    };
    inUse = chooseInjector(choice, openers);
    return inUse.said;
}

void closePlatformInputInjector() {
    inUse = {};
}

// No joystick driver exists here: the joysticks are kernel devices (pads when named), or none
// when uinput cannot be used, which they say once each.
JoystickDeviceInUse chooseBuildsJoystickDevice(std::string_view choice) {
    JoystickDeviceOpeners openers;
    openers.ways["uinput"] = [](std::string&) { return &uinputJoystickIo(); };
    openers.ways["gamepad"] = [](std::string&) { return &uinputGamepadIo(); };
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
