#include <cstdio>
#include <memory>

#include "input/input_injector.h"
#include "input/send_input_injector.h"
#include "input/x11_input_injector.h"

namespace VTR {

namespace {
// Under Wine, SendInput reaches only the windows of its own Wine server; the X server
// reaches every program on the display.
std::unique_ptr<InputInjector> x11Injector;  // owned; open when chosen
}  // namespace

InputInjector& platformInputInjector() {
    return x11Injector ? *x11Injector : sendInputInjector();
}

const char* choosePlatformInputInjector(InjectorChoice choice) {
    x11Injector.reset();
    if (choice != InjectorChoice::sendInput) {
        x11Injector = openX11InputInjector();
        if (x11Injector) {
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
