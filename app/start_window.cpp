#include "app/start_window.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/status_text.h"
#include "core/main_loop.h"
#include "gui/common_controls.h"
#include "gui/event.h"
#include "gui/message_pump.h"

namespace VTR {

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
    if (createMainWindow(instance, showCommand) != 0) {
        std::fprintf(stderr, "Vantrel cannot start: its window could not be created\n");
        return 1;
    }
    checkButton1->show(SW_HIDE);
    return 0;
}

}  // namespace VTR
