#include "input/backend_choice.h"
#include "input/input_injector.h"
#include "input/joystick_driver/driver_device_io.h"
#include "input/sendinput/send_input_injector.h"
#include "input/vjoy/open_vjoy_joystick_io.h"

namespace VTR {

// Windows itself has SendInput, the joystick driver and vJoy; the rest is the Linux desktop's.
InputInjector& platformInputInjector() {
    return sendInputInjector();
}

const char* choosePlatformInputInjector(std::string_view choice, const std::string&) {
    InjectorOpeners openers;
    openers.ways["sendinput"] = [](const InjectorRequest&) {
        return OpenedInjector{nullptr, &sendInputInjector()};
    };
    return chooseInjector(choice, openers).said;
}

// SendInput holds nothing to close.
void closePlatformInputInjector() {}

// vJoy where its library loads, else the joystick driver, whose own device does not install
// on current 64-bit Windows.
JoystickDeviceInUse chooseBuildsJoystickDevice(std::string_view choice) {
    JoystickDeviceOpeners openers;
    openers.ways["vjoy"] = openVjoyJoystickIo;
    openers.ways["driver"] = [](std::string&) { return &driverDeviceIo(); };
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
