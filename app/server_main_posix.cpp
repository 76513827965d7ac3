#include <csignal>
#include <cstdio>
#include <memory>

#include "config/settings.h"
#include "core/main_loop.h"
#include "input/device_io.h"
#include "input/input_injector.h"
#include "net/udp_endpoint.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Without SA_RESTART the loop's wait returns at once; the step in progress ends first, so no
// file is left half-written.
void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

// The loop of the windowed program without its window, for the Linux desktop.
int main() {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    stopOnSignals();
    VTR::startUp(0, nullptr);
    std::printf("Injector: %s\n", VTR::choosePlatformInputInjector(VTR::settings->getInjector()));
    std::printf("Joystick: %s\n", VTR::choosePlatformDeviceIo(VTR::settings->getJoystick()));
    // The window's profile page loads profile 0 at start, writing its file when missing; so
    // does the server, so both leave the same files.
    VTR::clientTable[0] = std::make_unique<VTR::Client>();
    VTR::settings->loadProfile(VTR::clientTable[0]->getProfile(), 0);
    while (VTR::running && stopRequested == 0) {
        VTR::runOnce();
    }
    VTR::shutDown();
    // Gone before the statics of the socket library it was made with.
    VTR::endpoint.reset();
    return 0;
}
