#include <windows.h>

#include <cstdio>

#include "app/main_window.h"
#include "app/profile_page.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "gui/event.h"
#include "gui/message_pump.h"
#include "input/input_injector.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VTR::createMenuBar();
    VTR::startUp(0, nullptr);
    std::printf("Injector: %s\n", VTR::choosePlatformInputInjector(VTR::settings->getInjector()));
    VTR::GUI::resetIds();
    VTR::setMessagePump(VTR::GUI::pumpMessage);
    if (VTR::createMainWindow(instance, showCommand) != 0) {
        return 0;
    }
    VTR::checkButton1->show(SW_HIDE);
    while (VTR::running) {
        VTR::runOnce();
    }
    VTR::trayIcon->remove();
    return 0;
}
