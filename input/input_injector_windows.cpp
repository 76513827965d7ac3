#include "input/input_injector.h"
#include "input/send_input_injector.h"

namespace VTR {

// Windows itself has SendInput only; the choice is the Linux desktop's.
InputInjector& platformInputInjector() {
    return sendInputInjector();
}

const char* choosePlatformInputInjector(InjectorChoice) {
    return "sendinput";
}

}  // namespace VTR
