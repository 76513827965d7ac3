#include <string>

#include "input/backend_choice.h"
#include "input/desktop_openers.h"
#include "input/input_injector.h"
#include "input/joystick_driver/driver_device_io.h"
#include "input/sendinput/send_input_injector.h"
#include "input/uinput/uinput_access.h"
#include "input/uinput/uinput_api.h"
#include "input/uinput/uinput_joystick_io.h"
#include "input/vjoy/open_vjoy_joystick_io.h"

namespace VTR {

// Under Wine, SendInput reaches only the windows of its own Wine server; the X server
// reaches every program on the display, uinput devices every program of the machine.
namespace {
InjectorInUse inUse;  // the chosen one, owned there
}  // namespace

InputInjector& platformInputInjector() {
    return inUse.injector != nullptr ? *inUse.injector : sendInputInjector();
}

const char* choosePlatformInputInjector(std::string_view choice,
                                        const std::string& keyboardLayout) {
    inUse = {};
    InjectorOpeners openers;
    addDesktopInjectors(openers, keyboardLayout);
    openers.ways["sendinput"] = [](const InjectorRequest&) {
        return OpenedInjector{nullptr, &sendInputInjector()};
    };
    inUse = chooseInjector(choice, openers);
    return inUse.said;
}

void closePlatformInputInjector() {
    inUse = {};
}

// Kernel devices where this user may make them, else the driver's path as on Windows; vJoy
// when named, found as Windows would find it.
JoystickDeviceInUse chooseBuildsJoystickDevice(std::string_view choice) {
    JoystickDeviceOpeners openers;
    openers.ways["uinput"] = [](std::string& why) -> DeviceIo* {
        const int error = uinputApi().probe();
        if (error != 0) {
            why = describeUinputFailure(error);
            return nullptr;
        }
        return &uinputJoystickIo();
    };
    openers.ways["vjoy"] = openVjoyJoystickIo;
    openers.ways["driver"] = [](std::string&) { return &driverDeviceIo(); };
    // Pads where asked for, without the driver's path behind them: without /dev/uinput each
    // joystick number says once why its pad cannot be made.
    openers.ways["gamepad"] = [](std::string&) { return &uinputGamepadIo(); };
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
