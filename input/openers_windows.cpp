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

namespace {

DeviceIo* chosenDeviceIo = nullptr;  // not owned

// vJoy where its library loads, else the joystick driver, whose own device does not install
// on current 64-bit Windows.
JoystickDeviceInUse chooseDeviceIo(JoystickChoice choice) {
    JoystickDeviceOpeners openers;
    openers.driver = &driverDeviceIo();
    openers.vjoy = openVjoyJoystickIo;
    return chooseJoystickDevice(choice, openers);
}

}  // namespace

DeviceIo& platformDeviceIo() {
    if (chosenDeviceIo == nullptr) {
        chosenDeviceIo = chooseDeviceIo(JoystickChoice::automatic).device;
    }
    return *chosenDeviceIo;
}

const char* choosePlatformDeviceIo(JoystickChoice choice) {
    const JoystickDeviceInUse inUse = chooseDeviceIo(choice);
    chosenDeviceIo = inUse.device;
    return inUse.name;
}

}  // namespace VTR
