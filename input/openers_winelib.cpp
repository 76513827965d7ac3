#include <cstdlib>
#include <memory>
#include <string>

#include "input/backend_choice.h"
#include "input/input_injector.h"
#include "input/joystick_driver/driver_device_io.h"
#include "input/sendinput/send_input_injector.h"
#include "input/uinput/open_uinput_injector.h"
#include "input/uinput/uinput_access.h"
#include "input/uinput/uinput_api.h"
#include "input/uinput/uinput_joystick_io.h"
#include "input/vjoy/open_vjoy_joystick_io.h"
#include "input/wayland_session.h"
#include "input/x11/display_keyboard_layout.h"
#include "input/x11/x11_input_injector.h"

namespace VTR {

// Under Wine, SendInput reaches only the windows of its own Wine server; the X server
// reaches every program on the display, uinput devices every program of the machine.
namespace {
InjectorInUse inUse;  // the chosen one, owned there
}  // namespace

InputInjector& platformInputInjector() {
    return inUse.injector != nullptr ? *inUse.injector : sendInputInjector();
}

const char* choosePlatformInputInjector(InjectorChoice choice, const std::string& keyboardLayout) {
    inUse = {};
    InjectorOpeners openers;
    openers.waylandSession = isWaylandSession();
    openers.uinput = [&keyboardLayout](InjectorChoice asked) {
        KeyboardLayoutSources sources;
        sources.xServer = keyboardLayoutOfDisplay;
        sources.environment = std::getenv;
        return openUinputInjector(asked, keyboardLayout, sources);
    };
    openers.x11 = openX11InputInjector;
    openers.sendInput = &sendInputInjector();
    inUse = chooseInjector(choice, openers);
    return inUse.name;
}

void closePlatformInputInjector() {
    inUse = {};
}

// Kernel devices where this user may make them, else the driver's path as on Windows; vJoy
// when named, found as Windows would find it.
JoystickDeviceInUse chooseBuildsJoystickDevice(JoystickChoice choice) {
    JoystickDeviceOpeners openers;
    openers.uinput = &uinputJoystickIo();
    openers.driver = &driverDeviceIo();
    openers.uinputUnavailable = [] {
        const int error = uinputApi().probe();
        return error == 0 ? std::string() : describeUinputFailure(error);
    };
    openers.vjoy = openVjoyJoystickIo;
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
