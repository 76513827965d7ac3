#include <windows.h>

#include <cstdio>

#include "app/main_window.h"
#include "app/start_window.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "input/backend_choice.h"
#include "input/joystick_bank.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (VTR::startWindowedProgram(instance, showCommand) != 0) {
        // The program opens no console: the error stream is seen only when redirected.
        MessageBoxA(nullptr, "Vantrel cannot start: its window could not be created.", "Vantrel",
                    MB_OK | MB_ICONERROR);
        VTR::closeMainWindow();
        return 1;
    }
    VTR::chooseBackends(VTR::settings->getInjector(), VTR::settings->getKeyboardLayout(),
                        VTR::settings->getJoystick());
    while (VTR::running) {
        VTR::runOnce();
    }
    VTR::closeMainWindow();
    // Its joysticks close through the device I/O, a static made after this global and so
    // destroyed before it.
    VTR::joystickBank.reset();
    return 0;
}
