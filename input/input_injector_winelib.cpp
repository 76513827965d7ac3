#include <cstdio>
#include <memory>

#include "input/input_injector.h"
#include "input/send_input_injector.h"
#include "input/uinput_choice.h"
#include "input/wayland_session.h"
#include "input/x11_input_injector.h"

namespace VTR {

namespace {
// Under Wine, SendInput reaches only the windows of its own Wine server; the X server
// reaches every program on the display, uinput devices every program of the machine.
std::unique_ptr<InputInjector> chosenInjector;  // owned; open when chosen
}  // namespace

InputInjector& platformInputInjector() {
    return chosenInjector ? *chosenInjector : sendInputInjector();
}

const char* choosePlatformInputInjector(InjectorChoice choice) {
    chosenInjector.reset();
    if (triesUinputFirst(choice, isWaylandSession())) {
        chosenInjector = openUinputInjector(choice);
        if (chosenInjector) {
            return "uinput";
        }
    }
    if (choice != InjectorChoice::sendInput) {
        chosenInjector = openX11InputInjector();
        if (chosenInjector) {
            return "x11";
        }
        if (choice == InjectorChoice::x11) {
            std::fprintf(stderr,
                         "Injector=x11: no X server with XTEST on $DISPLAY, using SendInput\n");
        }
    }
    return "sendinput";
}

}  // namespace VTR
