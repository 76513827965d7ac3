#include <windows.h>

#include <cstdio>

#include "core/main_loop.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VTR::startUp(0, nullptr);
    while (VTR::running) {
        VTR::runOnce();
    }
    return 0;
}
