#include "tests/e2e/xvfb_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/end_process.h"

namespace VTR::E2E {

XvfbDisplay::XvfbDisplay() {
    int displayPipe[2];
    if (::pipe(displayPipe) != 0) {
        ADD_FAILURE() << "no pipe for Xvfb";
        return;
    }
    pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string fd = std::to_string(displayPipe[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", "1024x768x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(displayPipe[1]);
    std::string number;
    char c = 0;
    while (::read(displayPipe[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(displayPipe[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        stop();
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    // On a Wayland desktop, Injector=auto would take the kernel's devices instead.
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("XDG_SESSION_TYPE");
}

XvfbDisplay::~XvfbDisplay() {
    stop();
}

void XvfbDisplay::stop() {
    endProcess(pid);
}

}  // namespace VTR::E2E
