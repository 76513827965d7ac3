#include "input/backend_choice.h"
#include "input/input_injector.h"
#include "input/joystick_driver/driver_device_io.h"
#include "input/sendinput/send_input_injector.h"

namespace VTR {

// Windows itself has SendInput and the joystick driver only; the rest is the Linux desktop's.
InputInjector& platformInputInjector() {
    return sendInputInjector();
}

const char* choosePlatformInputInjector(InjectorChoice choice, const std::string&) {
    InjectorOpeners openers;
    openers.sendInput = &sendInputInjector();
    return chooseInjector(choice, openers).name;
}

DeviceIo& platformDeviceIo() {
    static DeviceIo& io = []() -> DeviceIo& {
        JoystickDeviceOpeners openers;
        openers.driver = &driverDeviceIo();
        return chooseJoystickDevice(openers);
    }();
    return io;
}

}  // namespace VTR
