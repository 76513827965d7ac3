#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/server_options.h"
#include "app/terminal_qr_posix.h"
#include "config/settings.h"
#include "core/folder_watch_posix.h"
#include "core/main_loop.h"
#include "core/web_link.h"
#include "input/backend_choice.h"
#include "input/joystick_bank.h"
#include "net/udp_endpoint.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Without SA_RESTART the loop's wait returns at once; the step in progress ends first, so no
// file is left half-written. SIGHUP reads every file again (the folder watch takes it).
void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Made when missing, as the user unit's configuration folder is; false after a line on the
// error stream.
bool enterFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && ::chdir(folder.c_str()) != 0) {
        error.assign(errno, std::generic_category());
    }
    if (error) {
        std::fprintf(stderr, "vantrel-server: cannot work in %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

// The loop of the windowed program without its window, for the Linux desktop.
int main(int argc, char** argv) {
    // Trace and error lines are read through pipes when redirected; keep them prompt and in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const VTR::ServerOptions options = VTR::parseServerOptions(argc, argv);
    switch (options.action) {
        case VTR::ServerOptions::Action::help:
            std::printf("%s", VTR::serverUsage(options).c_str());
            return 0;
        case VTR::ServerOptions::Action::version:
            std::printf("vantrel-server %s\n", VTR_VERSION);
            return 0;
        case VTR::ServerOptions::Action::usageError:
            std::fprintf(stderr, "vantrel-server: %s\n%s", options.problem.c_str(),
                         VTR::serverUsage(options).c_str());
            return VTR::usageErrorExitCode;
        case VTR::ServerOptions::Action::run:
            break;
    }
    if (!options.folder.empty() && !enterFolder(options.folder)) {
        return 1;
    }
    stopOnSignals();
    // Before start-up, so that the files it writes are known as the server's own.
    VTR::watchWorkingFolder();
    VTR::webLink.setAddressesSink(VTR::printPhonePageCodes);
    VTR::startUp(0, nullptr);
    VTR::chooseBackends(VTR::settings->getInjector(), VTR::settings->getKeyboardLayout(),
                        VTR::settings->getJoystick());
    // The window's profile page loads profile 0 at start, writing its file when missing; so
    // does the server, so both leave the same files.
    VTR::clientTable[0] = std::make_unique<VTR::Client>();
    VTR::settings->loadProfile(VTR::clientTable[0]->getProfile(), 0);
    while (VTR::running && stopRequested == 0) {
        VTR::runOnce();
    }
    // The long-lived objects end in one order, each before what it still uses: the injector
    // once shutDown has let go of what the handhelds hold, and while the wake sources' list it
    // leaves is there (a static that may go before the injector's).
    VTR::shutDown();
    VTR::closePlatformInputInjector();
    VTR::stopWatchingWorkingFolder();
    // Gone before the statics of the socket library it was made with.
    VTR::endpoint.reset();
    // Its joysticks close through the device I/O, a static made after this global and so
    // destroyed before it.
    VTR::joystickBank.reset();
    return 0;
}
