#include "input/uinput/open_uinput_injector.h"

#include <cstdio>
#include <string>

#include "input/uinput/uinput_access.h"
#include "input/uinput/uinput_injector.h"

namespace VTR {

std::unique_ptr<InputInjector> openUinputInjector(UinputTurn turn,
                                                  const std::string& keyboardLayout,
                                                  const KeyboardLayoutSources& sources) {
    const KeyboardLayoutInUse layout = chooseKeyboardLayout(keyboardLayout, sources);
    auto injector = std::make_unique<UinputInjector>(layout.keys);
    const int error = injector->create();
    if (error == 0) {
        std::printf("Keyboard layout: %s, from %s\n", layout.name.c_str(), layout.source.c_str());
        return injector;
    }
    const std::string why = describeUinputFailure(error);
    switch (turn) {
        case UinputTurn::named:
            std::fprintf(stderr, "Injector=uinput: %s; falling back as Injector=auto would\n",
                         why.c_str());
            break;
        case UinputTurn::beforeTheXServer:
            std::fprintf(stderr,
                         "Injector=auto on a Wayland session: %s; falling back to the X server, "
                         "which reaches X11 programs only\n",
                         why.c_str());
            break;
        case UinputTurn::last:
            std::fprintf(stderr,
                         "Injector=auto with no X server with XTEST on $DISPLAY and no Wayland "
                         "session: %s; no input is injected\n",
                         why.c_str());
            break;
    }
    return nullptr;
}

}  // namespace VTR
