#include "app/start_window.h"

#include <cstdio>

#include "app/key_assignment.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/status_text.h"
#include "core/main_loop.h"
#include "gui/common_controls.h"
#include "gui/event.h"
#include "gui/message_pump.h"
#include "input/own_menu_keys.h"

namespace VTR {

namespace {

// The key capture reads the whole key state, where a handheld's keys would show as the
// person's: no datagram is handled while it runs, whatever loop runs inside it.
void serveUnlessCapturing() {
    if (!assigningKey) {
        serveDuringModalLoop();
    }
}

// A handheld button mapped to Alt, let go while this window is in front, would put its menu
// bar in keyboard mode and take the keys that follow.
bool menuBarOpenedByOwnKey() {
    return takeOwnMenuKeyRelease(menuKeyClock());
}

}  // namespace

int startWindowedProgram(HINSTANCE instance, int showCommand) {
    if (!GUI::loadCommonControls()) {
        std::fprintf(stderr, "Vantrel cannot start: the common controls could not be loaded\n");
        return 1;
    }
    createMenuBar();
    startUp(0, nullptr);
    GUI::resetIds();
    setMessagePump(GUI::pumpMessage);
    setEndpointHook(showEndpointState);
    GUI::modalLoopFunction = serveUnlessCapturing;
    GUI::keepMenuBarClosedFunction = menuBarOpenedByOwnKey;
    if (createMainWindow(instance, showCommand) != 0) {
        std::fprintf(stderr, "Vantrel cannot start: its window could not be created\n");
        return 1;
    }
    checkButton1->show(SW_HIDE);
    return 0;
}

}  // namespace VTR
