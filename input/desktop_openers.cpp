#include "input/desktop_openers.h"

#include <cstdlib>

#include "input/uinput/open_uinput_injector.h"
#include "input/wayland_session.h"
#include "input/x11/display_keyboard_layout.h"
#include "input/x11/x11_input_injector.h"

namespace VTR {

// Registers the two openers under their way names, replacing any already there, and records
// whether the session is Wayland, which later decides the order of the ways. Nothing is opened
// yet.
void addDesktopInjectors(InjectorOpeners& openers, const std::string& keyboardLayout) {
    openers.waylandSession = isWaylandSession();
    // The layout is captured by copy because the opener can run long after this call.
    openers.ways["uinput"] = [keyboardLayout](const InjectorRequest& request) {
        KeyboardLayoutSources sources;
        sources.xServer = keyboardLayoutOfDisplay;
        sources.environment = std::getenv;
        // Being named outweighs being last when both hold.
        const UinputTurn turn = request.named  ? UinputTurn::named
                                : request.last ? UinputTurn::last
                                               : UinputTurn::beforeTheXServer;
        return ownedInjector(openUinputInjector(turn, keyboardLayout, sources));
    };
    openers.ways["x11"] = [](const InjectorRequest&) {
        return ownedInjector(openX11InputInjector());
    };
}

}  // namespace VTR
