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

const char* choosePlatformInputInjector(InjectorChoice choice, const std::string&) {
    InjectorOpeners openers;
    openers.sendInput = &sendInputInjector();
    return chooseInjector(choice, openers).name;
}

// SendInput holds nothing to close.
void closePlatformInputInjector() {}

// vJoy where its library loads, else the joystick driver, whose own device does not install
// on current 64-bit Windows.
JoystickDeviceInUse chooseBuildsJoystickDevice(JoystickChoice choice) {
    JoystickDeviceOpeners openers;
    openers.driver = &driverDeviceIo();
    openers.vjoy = openVjoyJoystickIo;
    return chooseJoystickDevice(choice, openers);
}

}  // namespace VTR
