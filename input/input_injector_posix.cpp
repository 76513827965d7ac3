#include <cstdio>
#include <memory>

#include "input/input_injector.h"
#include "input/uinput_choice.h"
#include "input/wayland_session.h"
#include "input/x11_input_injector.h"

namespace VTR {

namespace {

// Until an injector is chosen and opened every record is refused, as SendInput refuses input
// it may not deliver, and no key has a scan code.
class UnavailableInputInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord&) override { return 0; }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
};

std::unique_ptr<InputInjector> chosenInjector;  // owned; open when chosen

}  // namespace

InputInjector& platformInputInjector() {
    static UnavailableInputInjector unavailable;
    return chosenInjector ? *chosenInjector : unavailable;
}

const char* choosePlatformInputInjector(InjectorChoice choice) {
    if (triesUinputFirst(choice, isWaylandSession())) {
        chosenInjector = openUinputInjector(choice);
        if (chosenInjector) {
            return "uinput";
        }
    }
    if (choice == InjectorChoice::sendInput) {
        std::fprintf(stderr, "Injector=sendinput needs Wine, using the X server\n");
    }
    chosenInjector = openX11InputInjector();
    if (chosenInjector) {
        return "x11";
    }
    std::fprintf(stderr, "no X server with XTEST on $DISPLAY: no input is injected\n");
    return "none";
}

}  // namespace VTR
