#include <windows.h>

#include <cstdio>

#include "app/main_window.h"
#include "app/start_window.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "input/device_io.h"
#include "input/input_injector.h"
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
    std::printf("Injector: %s\n",
                VTR::choosePlatformInputInjector(VTR::settings->getInjector(),
                                                 VTR::settings->getKeyboardLayout()));
    std::printf("Joystick: %s\n", VTR::choosePlatformDeviceIo(VTR::settings->getJoystick()));
    while (VTR::running) {
        VTR::runOnce();
    }
    VTR::closeMainWindow();
    VTR::closePlatformInputInjector();
    // Its joysticks close through the device I/O, a static made after this global and so
    // destroyed before it.
    VTR::joystickBank.reset();
    return 0;
}
