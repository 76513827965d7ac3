// Input reports sent to the real server come out as X events that a focused native window
// receives: vantrel.exe (Injector=auto) in the Wine session's display, or the native server
// on a display of its own.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/hook_recorder_process.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/e2e/x_recorder_process.h"
#include "tests/e2e/xvfb_display.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

using Lines = std::vector<std::string>;

class XInput : public testing::Test {
protected:
    void SetUp() override {
        // Under Wine the session's display is used; the native server gets one of its own.
        if (!serverRunsUnderWine()) {
            display = std::make_unique<XvfbDisplay>();
            ASSERT_TRUE(display->isStarted());
        }
        server.writeSettings(port);
        server.writeFile("vantrel.p1.ini",
                         "[Profile]\nMouse=Absolute\nA=KEY_A\nUp=KEY_UP\nX=KEY_RCONTROL\n"
                         "Y=KEY_MULTIPLY\nB=KEY_LBUTTON\n");
        server.writeFile("vantrel.p2.ini", "[Profile]\nMouse=Relative\n");
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
        // After the server, so that its window (under Wine) cannot take the focus back.
        ASSERT_TRUE(recorder.start());
    }

    void report(std::uint8_t profile, std::uint16_t buttons, int touchX = 0, int touchY = 0) {
        handheld.sendReport(profile, buttons, touchX, touchY);
    }

    void touch(std::uint8_t profile, int x, int y) { report(profile, ButtonMask::touch, x, y); }

    // Once an echo comes back, every report before it has been injected and flushed.
    void settle() { handheld.settle(); }

    // The events since the last call, with a short grace to catch any beyond those expected.
    Lines newEvents(std::size_t expected) {
        settle();
        recorder.waitForEvents(seen + expected);
        std::this_thread::sleep_for(200ms);
        const Lines all = recorder.events();
        Lines fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    // Where the pointer is once it got to expected, or after a few seconds: the injector's
    // flushed requests and the recorder's query reach the X server on separate connections.
    std::string pointerAt(const std::string& expected) {
        settle();
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::string pointer = recorder.pointer();
        while (pointer != expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            pointer = recorder.pointer();
        }
        return pointer;
    }

    std::unique_ptr<XvfbDisplay> display;
    std::uint16_t port = freePort();
    ServerProcess server;
    XRecorderProcess recorder{server.folder() / "x-events.txt"};
    LoopbackHandheld handheld{port};
    std::size_t seen = 0;
};

TEST_F(XInput, TheInjectorInUseIsNamedAtStart) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (server.standardOutput().find("Injector: ") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_NE(server.standardOutput().find("Injector: x11\n"), std::string::npos)
        << server.standardOutput();
}

TEST_F(XInput, LetterArrowKeypadKeyAndRightControlArriveAtTheirKeys) {
    for (std::uint16_t button : {ButtonMask::a, ButtonMask::up, ButtonMask::y, ButtonMask::x}) {
        report(1, button);
        report(1, 0);
    }
    EXPECT_EQ(newEvents(8),
              (Lines{"key-press 38 a", "key-release 38 a", "key-press 111 Up", "key-release 111 Up",
                     "key-press 63 KP_Multiply", "key-release 63 KP_Multiply",
                     "key-press 105 Control_R", "key-release 105 Control_R"}));
}

TEST_F(XInput, LeftClickLandsWhereTheAbsoluteTouchPutThePointer) {
    touch(1, 128, 96);  // 32841,32942 in normalised units: 513,386 on 1024x768
    report(1, 0);
    EXPECT_EQ(pointerAt("pointer 513 386"), "pointer 513 386");
    report(1, ButtonMask::b);
    report(1, 0);
    EXPECT_EQ(newEvents(2), (Lines{"button-press 1 513 386", "button-release 1 513 386"}));
}

TEST_F(XInput, RelativeStrokeMovesThePointerByExactlyItsDeltas) {
    touch(1, 128, 96);
    report(1, 0);
    ASSERT_EQ(pointerAt("pointer 513 386"), "pointer 513 386");
    touch(2, 100, 100);
    touch(2, 110, 95);  // three times the handheld's deltas: +30, -15
    EXPECT_EQ(pointerAt("pointer 543 371"), "pointer 543 371");
    touch(2, 120, 100);
    report(2, 0);
    EXPECT_EQ(pointerAt("pointer 573 386"), "pointer 573 386");
}

// Wine takes its keys from the X server: a focused window of another Wine process gets them
// with the scan codes of their keys, and its hooks see them as real, not injected, keys.
TEST_F(XInput, AWin32WindowOfAnotherWineProcessReceivesTheKeys) {
    if (!serverRunsUnderWine()) {
        GTEST_SKIP() << "needs Wine";
    }
    HookRecorderProcess wine(server.folder() / "hook-events.txt", true);
    ASSERT_TRUE(wine.start());
    ASSERT_EQ(std::system("xdotool search --sync --name '^Vantrel hook recorder$' "
                          "windowfocus --sync >/dev/null"),
              0);
    for (std::uint16_t button : {ButtonMask::a, ButtonMask::up}) {
        report(1, button);
        report(1, 0);
    }
    settle();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (wine.windowKeys().size() < 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(wine.windowKeys(), (Lines{"window down vk=0x41 scan=0x1e extended=0",
                                        "window up vk=0x41 scan=0x1e extended=0",
                                        "window down vk=0x26 scan=0x48 extended=1",
                                        "window up vk=0x26 scan=0x48 extended=1"}));
    std::vector<HookEvent> keys;
    for (const HookEvent& event : wine.events()) {
        if (event.device == "key") {
            keys.push_back(event);
        }
    }
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].flags, 0x00u);  // no injected flag
    EXPECT_EQ(keys[2].flags, 0x01u);  // extended only
}

TEST_F(XInput, SignalsEndTheNativeServerWithExitCodeZero) {
    if (serverRunsUnderWine()) {
        GTEST_SKIP() << "the windowed program ends through its File menu";
    }
    EXPECT_EQ(server.terminate(SIGTERM), 0) << server.standardError();
    ServerProcess second;
    second.writeSettings(port);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(waitUntilServing(second, port));
    EXPECT_EQ(second.terminate(SIGINT), 0) << second.standardError();
}

TEST_F(XInput, LostXServerIsReportedOnceAndTheServerServesOn) {
    if (serverRunsUnderWine()) {
        GTEST_SKIP() << "the Wine session's display is shared";
    }
    display->stop();
    for (int i = 0; i < 3; ++i) {
        report(1, ButtonMask::a);
        report(1, 0);
    }
    settle();
    EXPECT_TRUE(server.isRunning());
    const std::string errors = server.standardError();
    const std::string line = "lost the connection to the X server; no more input is injected\n";
    const std::size_t first = errors.find(line);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << errors;
    EXPECT_EQ(errors.find("XIO"), std::string::npos) << errors;
    EXPECT_EQ(server.terminate(SIGTERM), 0) << server.standardError();
}

}  // namespace
}  // namespace VTR::E2E
