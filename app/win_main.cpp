#include <windows.h>

#include <cstdio>

#include "core/main_loop.h"
#include "gui/event.h"
#include "gui/message_pump.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VTR::startUp(0, nullptr);
    VTR::GUI::resetIds();
    VTR::setMessagePump(VTR::GUI::pumpMessage);
    while (VTR::running) {
        VTR::runOnce();
    }
    return 0;
}
