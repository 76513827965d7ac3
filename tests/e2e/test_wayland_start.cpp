// The native server started on a Wayland session with a session bus of the test's own: with
// a portal (a stand-in in a child process, an EIS server behind it) it takes libei and keeps
// the desktop's token; without one it says why in one line and goes on as auto does. Started
// with neither a display nor Wayland, as on a text console, it takes uinput where it may.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A desktop's portal and input server in a process of their own, until the object goes; what
// the input server notes comes back through a pipe.
class DesktopProcess {
public:
    DesktopProcess() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, even when it crashes
            close(pipeEnds[0]);
            serve(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        notes = pipeEnds[0];
        char byte = 0;
        serving = read(notes, &byte, 1) == 1;
    }
    ~DesktopProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (notes != -1) {
            close(notes);
        }
    }
    DesktopProcess(const DesktopProcess&) = delete;
    DesktopProcess& operator=(const DesktopProcess&) = delete;

    bool isServing() const { return serving; }

    // The input server's notes, one a line, until one is last, or a minute has passed.
    std::string notesUntil(const std::string& last) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (taken.find(last + "\n") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            pollfd readable{notes, POLLIN, 0};
            char text[256];
            ssize_t length = 0;
            if (poll(&readable, 1, 100) == 1 && (length = read(notes, text, sizeof text)) > 0) {
                taken.append(text, static_cast<std::size_t>(length));
            }
        }
        return taken;
    }

private:
    [[noreturn]] static void serve(int notes) {
        EisStandIn server(EisStandIn::Options{});
        PortalStandIn portal({}, server.clientConnection());
        addWakeSource(server);
        addWakeSource(portal);
        if (write(notes, "x", 1) != 1) {
            _exit(1);
        }
        for (;;) {
            waitForWork(UdpEndpoint::noReadiness, false);
            for (const std::string& note : server.takeEvents()) {
                const std::string line = note + "\n";
                if (write(notes, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                    _exit(1);
                }
            }
        }
    }

    pid_t pid = -1;
    int notes = -1;  // ours
    bool serving = false;
    std::string taken;
};

class WaylandStart : public testing::Test {
protected:
    void SetUp() override {
        if (serverRunsUnderWine()) {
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

// Either signal ends the server in one order: the input server sees the devices closed before
// the client goes, and the sanitizers find nothing at exit.
TEST_F(WaylandStart, EitherSignalClosesTheDevicesBeforeTheConnectionAndExitsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        DesktopProcess desktop;
        ASSERT_TRUE(desktop.isServing());
        startLines();
        ASSERT_TRUE(server.waitForOutput("Injector: libei, the desktop agreed\n"));
        EXPECT_EQ(server.terminate(signal), 0) << server.standardError();
        EXPECT_EQ(server.standardError().find("Sanitizer"), std::string::npos);
        EXPECT_EQ(desktop.notesUntil("disconnected"),
                  "closed keyboard\nclosed pointer\nclosed absolute\ndisconnected\n");
    }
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

// Neither $DISPLAY nor a Wayland session: the variables are put back after each test.
class ConsoleStart : public testing::Test {
protected:
    void SetUp() override {
        if (serverRunsUnderWine()) {
            GTEST_SKIP() << "the window program needs an X server";
        }
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
            if (const char* value = std::getenv(name)) {
                saved.emplace_back(name, value);
            }
            unsetenv(name);
        }
        server.writeSettings(port);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    std::vector<std::pair<std::string, std::string>> saved;
    std::uint16_t port = freePort();
    ServerProcess server;
};

TEST_F(ConsoleStart, AutoTakesUinputWhereItMayAndSaysWhyWhereNot) {
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(waitUntilServing(server, port));
    ASSERT_TRUE(server.waitForOutput("Injector: "));
    const std::string output = server.standardOutput();
    if (::access("/dev/uinput", R_OK | W_OK) == 0) {
        EXPECT_NE(output.find("Injector: uinput, without an X server or a Wayland session\n"),
                  std::string::npos)
            << output;
        return;
    }
    const std::string why =
        ::access("/dev/uinput", F_OK) != 0
            ? "/dev/uinput is missing; load the kernel's uinput module (modprobe uinput)"
            : "/dev/uinput is not writable for this user; grant the logged-in user read and write "
              "on it with a udev rule (KERNEL==\"uinput\", TAG+=\"uaccess\")";
    EXPECT_NE(server.standardError().find(
                  "Injector=auto with no X server with XTEST on $DISPLAY and no Wayland session: " +
                  why + "; no input is injected\n"),
              std::string::npos)
        << server.standardError();
    EXPECT_NE(output.find("Injector: none\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace VTR::E2E
