// The native server started on a Wayland session with a session bus of the test's own: with
// a portal (a stand-in in a child process, an EIS server behind it) it takes libei and keeps
// the desktop's token; without one it says why in one line and goes on as auto does.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/loop_wait.h"
#include "core/wake_sources.h"
#include "net/udp_endpoint.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/e2e/xvfb_display.h"
#include "tests/input/libei/portal_stand_in.h"
#include "tools/eis_stand_in/eis_stand_in.h"

namespace VTR::E2E {
namespace {

// A desktop's portal and input server in a process of their own, until the object goes.
class DesktopProcess {
public:
    DesktopProcess() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, even when it crashes
            close(ready[0]);
            serve(ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        serving = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~DesktopProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;

    bool isServing() const { return serving; }

private:
    [[noreturn]] static void serve(int ready) {
        EisStandIn server(EisStandIn::Options{});
        PortalStandIn portal({}, server.clientConnection());
        addWakeSource(server);
        addWakeSource(portal);
        if (write(ready, "x", 1) != 1) {
            _exit(1);
        }
        for (;;) {
            waitForWork(UdpEndpoint::noReadiness, false);
        }
    }

    pid_t pid = -1;
    bool serving = false;
};

class WaylandStart : public testing::Test {
protected:
    void SetUp() override {
        if (serverProgram().extension() == ".exe") {
            GTEST_SKIP() << "the window program does not use the portal";
        }
        ASSERT_TRUE(display.isStarted());
        ASSERT_TRUE(bus.running());
        setenv("WAYLAND_DISPLAY", "vantrel-test-wayland", 1);
        server.writeSettings(port);
    }
    void TearDown() override { unsetenv("WAYLAND_DISPLAY"); }

    std::string startLines() {
        EXPECT_TRUE(server.start());
        EXPECT_TRUE(waitUntilServing(server, port));
        EXPECT_TRUE(server.waitForOutput("Injector: "));
        return server.standardOutput();
    }

    XvfbDisplay display;
    PrivateSessionBus bus;
    std::uint16_t port = freePort();
    ServerProcess server;
};

TEST_F(WaylandStart, WithThePortalTheServerTakesLibeiAndKeepsTheToken) {
    DesktopProcess desktop;
    ASSERT_TRUE(desktop.isServing());
    const std::string output = startLines();
    EXPECT_NE(output.find("Injector: libei\n"), std::string::npos) << output;
    EXPECT_TRUE(server.waitForOutput("Injector: libei, the desktop agreed\n")) << output;
    EXPECT_TRUE(server.waitForFile("vantrel.portal-token", "t1\n"));
}

TEST_F(WaylandStart, WithoutThePortalOneLineSaysWhyAndAutoGoesOn) {
    const std::string output = startLines();
    const std::string why =
        "no desktop portal on the session bus (org.freedesktop.portal.Desktop): the desktop's "
        "portal is not used\n";
    EXPECT_NE(output.find(why), std::string::npos) << output;
    // uinput where this machine lets the user make devices, else the X server.
    const bool next = output.find("Injector: x11\n") != std::string::npos ||
                      output.find("Injector: uinput\n") != std::string::npos;
    EXPECT_TRUE(next) << output;
    EXPECT_FALSE(server.hasFile("vantrel.portal-token"));
}

}  // namespace
}  // namespace VTR::E2E
