// Input reports sent to the real vantrel.exe come out as key and mouse events that
// low-level hooks in another Wine process of the same prefix see.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/hook_recorder_process.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/e2e/window_commands.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {

void PrintTo(const HookEvent& e, std::ostream* out) {
    *out << "{" << e.device << " " << e.action << std::hex << " vk 0x" << e.virtualKey << " scan 0x"
         << e.scanCode << " flags 0x" << e.flags << std::dec << " at " << e.x << "," << e.y << "}";
}

namespace {

using Events = std::vector<HookEvent>;
using Clock = std::chrono::steady_clock;

// What the hooks flag on injected input.
constexpr std::uint32_t injectedKey = 0x10;
constexpr std::uint32_t releasedKey = 0x80;
constexpr std::uint32_t extendedKey = 0x01;
constexpr std::uint32_t injectedMouse = 0x01;

HookEvent key(const char* action, std::uint32_t vk, std::uint32_t scan, std::uint32_t flags) {
    HookEvent event;
    event.device = "key";
    event.action = action;
    event.virtualKey = vk;
    event.scanCode = scan;
    event.flags = flags;
    return event;
}

HookEvent mouse(const char* action, long x, long y) {
    HookEvent event;
    event.device = "mouse";
    event.action = action;
    event.flags = injectedMouse;
    event.x = x;
    event.y = y;
    return event;
}

// Key events compared without the cursor, which the hooks report but no key moves.
Events withoutCursor(Events events) {
    for (HookEvent& event : events) {
        if (event.device == "key") {
            event.x = 0;
            event.y = 0;
        }
    }
    return events;
}

// A server and a hook recorder in the same prefix, the profile files written first.
class InputEvents : public testing::Test {
protected:
    void SetUp() override {
        // The hooks tell SendInput's records by their injected flag; the X server's are real.
        std::string settingsText =
            "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\nInjector=sendinput\n";
        if (!releaseAfter.empty()) {
            settingsText += "ReleaseAfter=" + releaseAfter + "\n";
        }
        server.writeFile("vantrel.ini", settingsText);
        server.writeFile("vantrel.p1.ini",
                         "[Profile]\nMouse=Absolute\nA=KEY_A\nUp=KEY_UP\nB=KEY_LBUTTON\n"
                         "X=JOY_03\nY=KEY_Y\n");
        server.writeFile("vantrel.p2.ini", "[Profile]\nMouse=Relative\n");
        server.writeFile("vantrel.p3.ini",
                         "[Profile]\nMouse=Buttons\nTouch04=KEY_B\nTouch04X=10\nTouch04Y=10\n"
                         "Touch04W=20\nTouch04H=20\n");
        server.writeFile("vantrel.p4.ini", "[Profile]\nJoy=20\nA=JOY_00\nB=KEY_B\n");
        server.writeFile("vantrel.p5.ini",
                         "[Profile]\nA=KEY_SNAPSHOT\nB=KEY_RMENU\nX=KEY_LWIN\nY=KEY_APPS\n"
                         "L=KEY_VOLUME_MUTE\nR=KEY_PAUSE\n");
        ASSERT_TRUE(recorder.start());
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
    }

    void report(std::uint8_t profile, std::uint16_t buttons, int touchX = 0, int touchY = 0) {
        handheld.sendReport(profile, buttons, touchX, touchY);
    }

    void touch(std::uint8_t profile, int x, int y) { report(profile, ButtonMask::touch, x, y); }

    // The server handles datagrams in order, one per step, and injection waits for the hooks:
    // once an echo comes back every report before it has been translated.
    void settle() { handheld.settle(); }

    // The injected events that the reports since the last call produced.
    Events newEvents(std::size_t expected) {
        settle();
        return eventsSinceLastLook(expected);
    }

    // The injected events since the last look, once expected ones are there or a limit passed.
    Events eventsSinceLastLook(std::size_t expected) {
        recorder.waitForInjectedEvents(seen + expected);
        // A short grace to catch events beyond the expected ones.
        std::this_thread::sleep_for(200ms);
        const Events all = recorder.injectedEvents();
        Events fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    long screenX(std::int32_t units) const { return units * recorder.screenWidth() / 65536; }
    long screenY(std::int32_t units) const { return units * recorder.screenHeight() / 65536; }

    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = 10s) {
        const auto deadline = Clock::now() + limit;
        while (server.standardOutput().find(text) == std::string::npos) {
            if (Clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    std::string releaseAfter;  // the server's ReleaseAfter setting; its default when empty
    std::uint16_t port = freePort();
    ServerProcess server;
    HookRecorderProcess recorder{server.folder() / "hook-events.txt"};
    LoopbackHandheld handheld{port};
    std::size_t seen = 0;
};

TEST_F(InputEvents, KeysArriveWithTheirScanCodesAndTheArrowAsExtended) {
    report(1, ButtonMask::a);
    report(1, 0);
    report(1, ButtonMask::up);
    report(1, 0);
    EXPECT_EQ(withoutCursor(newEvents(4)),
              (Events{key("down", 0x41, 0x1E, injectedKey),
                      key("up", 0x41, 0x1E, injectedKey | releasedKey),
                      key("down", 0x26, 0x48, injectedKey | extendedKey),
                      key("up", 0x26, 0x48, injectedKey | releasedKey | extendedKey)}));
}

// The keys a PC keyboard sends behind E0 arrive extended with their own codes, which Wine's
// hooks drop without the flag; Pause arrives as Pause, not Num Lock.
TEST_F(InputEvents, SpecialKeysArriveAsTheKeysTheyName) {
    struct Case {
        std::uint16_t button;
        std::uint32_t vk;
        std::uint32_t scan;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {ButtonMask::a, 0x2C, 0x37, injectedKey | extendedKey},  // KEY_SNAPSHOT
        {ButtonMask::x, 0x5B, 0x5B, injectedKey | extendedKey},  // KEY_LWIN
        {ButtonMask::y, 0x5D, 0x5D, injectedKey | extendedKey},  // KEY_APPS
        {ButtonMask::l, 0xAD, 0x20, injectedKey | extendedKey},  // KEY_VOLUME_MUTE
        {ButtonMask::r, 0x13, 0x45, injectedKey},                // KEY_PAUSE
        // Last: Alt's release puts the focused window, the server's own, in menu mode.
        {ButtonMask::b, 0xA5, 0x38, injectedKey | extendedKey},  // KEY_RMENU
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        report(5, c.button);
        report(5, 0);
        EXPECT_EQ(withoutCursor(newEvents(2)),
                  (Events{key("down", c.vk, c.scan, c.flags),
                          key("up", c.vk, c.scan, c.flags | releasedKey)}));
    }
}

TEST_F(InputEvents, LeftClickIsAZeroMoveWithTheButton) {
    touch(1, 128, 96);  // place the pointer first: absolute mode
    report(1, 0);
    const Events placed = newEvents(1);
    ASSERT_EQ(placed.size(), 1u);
    const long x = placed[0].x;
    const long y = placed[0].y;
    report(1, ButtonMask::b);
    report(1, 0);
    EXPECT_EQ(newEvents(4), (Events{mouse("move", x, y), mouse("left-down", x, y),
                                    mouse("move", x, y), mouse("left-up", x, y)}));
}

TEST_F(InputEvents, AbsoluteTouchPlacesThePointerByTheMapping) {
    struct Case {
        int touchX;
        int touchY;
        std::int32_t unitsX;
        std::int32_t unitsY;
    };
    const Case cases[] = {
        {128, 96, 32841, 32942},  {4, 4, 0, 0},
        {250, 186, 65415, 65522}, {255, 191, 65415, 65522},
        {6, 100, 267, 95 * 362},  {200, 10, 195 * 267, 5 * 362},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.touchX) + "," + std::to_string(c.touchY));
        touch(1, c.touchX, c.touchY);
        report(1, 0);
        EXPECT_EQ(newEvents(1), (Events{mouse("move", screenX(c.unitsX), screenY(c.unitsY))}));
    }
    // The fact measured on this platform: 32841,32942 on 1024x768 is 513,386.
    if (recorder.screenWidth() == 1024 && recorder.screenHeight() == 768) {
        EXPECT_EQ(screenX(32841), 513);
        EXPECT_EQ(screenY(32942), 386);
    }
}

TEST_F(InputEvents, RelativeStrokeMovesByThreeTimesItsDeltas) {
    touch(1, 128, 96);  // a known start, away from the screen's edges
    report(1, 0);
    const Events placed = newEvents(1);
    ASSERT_EQ(placed.size(), 1u);
    const long x = placed[0].x;
    const long y = placed[0].y;

    touch(2, 100, 100);
    touch(2, 110, 95);
    touch(2, 140, 95);  // 30 from the anchor: dropped
    touch(2, 120, 100);
    report(2, 0);
    EXPECT_EQ(newEvents(3), (Events{mouse("move", x, y), mouse("move", x + 30, y - 15),
                                    mouse("move", x + 60, y)}));
}

TEST_F(InputEvents, TouchButtonFiresItsKey) {
    touch(3, 15, 15);
    report(3, 0);
    touch(3, 31, 15);  // outside the rectangle
    report(3, 0);
    EXPECT_EQ(withoutCursor(newEvents(2)),
              (Events{key("down", 0x42, 0x30, injectedKey),
                      key("up", 0x42, 0x30, injectedKey | releasedKey)}));
}

TEST_F(InputEvents, JoystickWithoutTheDriverIsReportedAndTheServerRunsOn) {
    if (::access("/dev/uinput", R_OK | W_OK) == 0) {
        GTEST_SKIP() << "/dev/uinput is writable here: the joysticks are kernel devices";
    }
    report(1, ButtonMask::x);
    report(1, 0);
    report(1, ButtonMask::y);  // a key after the joystick still goes out
    report(1, 0);
    EXPECT_EQ(withoutCursor(newEvents(2)),
              (Events{key("down", 0x59, 0x15, injectedKey),
                      key("up", 0x59, 0x15, injectedKey | releasedKey)}));
    EXPECT_TRUE(waitForOutput("DeviceIoControl error 6\nDeviceIoControl error 6\n"));
    const std::string output = server.standardOutput();
    EXPECT_NE(output.find("CreateFile failed with error code 2 trying to open \\\\.\\PPJoyIOCTL1 "
                          "device\nDeviceIoControl error 6\nDeviceIoControl error 6\n"),
              std::string::npos)
        << output;
    EXPECT_TRUE(server.isRunning());
}

TEST_F(InputEvents, JoystickNumberWithoutSlotIsReportedOnceAndDropped) {
    for (int i = 0; i < 3; ++i) {
        report(4, ButtonMask::a);
        report(4, 0);
    }
    report(4, ButtonMask::b);
    report(4, 0);
    EXPECT_EQ(withoutCursor(newEvents(2)),
              (Events{key("down", 0x42, 0x30, injectedKey),
                      key("up", 0x42, 0x30, injectedKey | releasedKey)}));
    const std::string output = server.standardOutput();
    const std::string line = "Device number 20 out of range.\n";
    const std::size_t first = output.find(line);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(line, first + 1), std::string::npos) << output;
    EXPECT_EQ(output.find("DeviceIoControl"), std::string::npos) << output;
    EXPECT_TRUE(server.isRunning());
}

// A (KEY_A) and Up (KEY_UP) of profile 1 as the hooks see them.
const HookEvent aDown = key("down", 0x41, 0x1E, injectedKey);
const HookEvent aUp = key("up", 0x41, 0x1E, injectedKey | releasedKey);
const HookEvent arrowDown = key("down", 0x26, 0x48, injectedKey | extendedKey);
const HookEvent arrowUp = key("up", 0x26, 0x48, injectedKey | releasedKey | extendedKey);

// Held keys while the program ends or stops listening: no silence release gets in between.
class HeldWhileEnding : public InputEvents {
protected:
    HeldWhileEnding() { releaseAfter = "0"; }

    void holdAAndUp() {
        report(1, ButtonMask::a | ButtonMask::up);
        ASSERT_EQ(withoutCursor(newEvents(2)), (Events{aDown, arrowDown}));
    }

    void expectReleasedInPressOrderAndEnded() {
        EXPECT_EQ(withoutCursor(eventsSinceLastLook(2)), (Events{aUp, arrowUp}));
        const auto deadline = Clock::now() + 15s;
        while (server.isRunning() && Clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_FALSE(server.isRunning());
    }
};

TEST_F(HeldWhileEnding, FileExitReleasesEverythingHeld) {
    holdAAndUp();
    tellWindow("command " + std::to_string(exitCommand));
    expectReleasedInPressOrderAndEnded();
}

TEST_F(HeldWhileEnding, EndOfTheSessionReleasesEverythingHeld) {
    holdAAndUp();
    tellWindow("endsession");
    expectReleasedInPressOrderAndEnded();
}

TEST_F(HeldWhileEnding, DisconnectReleasesAndTheNextReportAfterConnectPressesAgain) {
    holdAAndUp();
    tellWindow("command " + std::to_string(disconnectCommand));
    EXPECT_EQ(withoutCursor(eventsSinceLastLook(2)), (Events{aUp, arrowUp}));
    EXPECT_TRUE(server.isRunning());
    tellWindow("command " + std::to_string(connectCommand));
    ASSERT_TRUE(waitUntilServing(server, port));
    report(1, ButtonMask::a | ButtonMask::up);
    report(1, 0);
    EXPECT_EQ(withoutCursor(newEvents(4)), (Events{aDown, arrowDown, aUp, arrowUp}));
}

class SilentHandheld : public InputEvents {
protected:
    SilentHandheld() { releaseAfter = "300"; }
};

TEST_F(SilentHandheld, HeldKeyIsReleasedAfterSilenceAndPressedWhenItSpeaksAgain) {
    report(1, ButtonMask::a);
    const auto sent = Clock::now();
    EXPECT_EQ(withoutCursor(newEvents(2)), (Events{aDown, aUp}));
    std::printf(
        "report to release, ReleaseAfter=300: at most %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count()));
    report(1, ButtonMask::a);
    report(1, 0);
    EXPECT_EQ(withoutCursor(newEvents(2)), (Events{aDown, aUp}));
}

}  // namespace
}  // namespace VTR::E2E
