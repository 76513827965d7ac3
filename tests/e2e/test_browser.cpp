// A phone's browser as a handheld: Chromium, Firefox and WebKitGTK at a phone's size in
// landscape, paired with the code, touch the server's page; the keys arrive in a focused native
// X window (the native server on a display of its own, vantrel.exe in Wine's), and under Wine
// in a low-level hook of another Wine process as SendInput's keys.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/command_line.h"
#include "tests/e2e/hook_recorder_process.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/e2e/x_recorder_process.h"
#include "tests/e2e/xvfb_display.h"
#include "tests/net/free_port.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

using Lines = std::vector<std::string>;

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

struct PhoneRun {
    int exitCode = -1;
    std::string output;
};

// The lines of output that start with prefix.
Lines linesStartingWith(const std::string& output, const std::string& prefix) {
    Lines found;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        if (line.starts_with(prefix)) {
            found.push_back(line);
        }
        at = end + 1;
    }
    return found;
}

// tests/browser/phone.js (named with --phone=) in engine with the page's address and its
// steps; onLine, when given, is called with each line of its output as it comes.
PhoneRun phone(const std::string& engine, const std::string& url,
               const std::vector<std::string>& steps,
               const std::function<void(const std::string&)>& onLine = {}) {
    const std::filesystem::path script = commandLineValue("phone");
    if (script.empty() || !std::filesystem::exists(script.parent_path() / "node_modules")) {
        ADD_FAILURE() << "no browser driver: pass --phone=PATH/phone.js after `npm ci` there";
        return {};
    }
    std::string command =
        "node " + quoted(script.string()) + " --browser=" + engine + " " + quoted(url);
    for (const std::string& step : steps) {
        command += " " + quoted(step);
    }
    PhoneRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        run.output += chunk.data();
        if (onLine) {
            onLine(chunk.data());
        }
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Browser : public testing::Test {
protected:
    void SetUp() override {
        if (!serverRunsUnderWine()) {
            display = std::make_unique<XvfbDisplay>();
            ASSERT_TRUE(display->isStarted());
        }
        server.writeFile("vantrel.p1.ini",
                         "[Profile]\nMouse=Buttons\nA=KEY_A\nUp=KEY_UP\nLeft=KEY_LEFT\n"
                         "Right=KEY_RIGHT\nStart=KEY_RETURN\nTouch03=KEY_B\nTouch03X=200\n"
                         "Touch03Y=150\nTouch03W=50\nTouch03H=40\n");
    }

    // With sendInput, vantrel.exe injects through SendInput and the X recorder stays off;
    // more goes into [Settings] as it is.
    void startServer(bool withWebPort, bool sendInput = false, const std::string& more = "") {
        server.writeFile("vantrel.ini",
                         "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\n" +
                             (withWebPort ? "WebPort=" + std::to_string(webPort) + "\n" : "") +
                             (sendInput ? "Injector=sendinput\n" : "") + more);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
        if (withWebPort) {
            ASSERT_TRUE(server.waitForOutput("Phone page: ")) << server.standardOutput();
        }
        if (!sendInput) {
            ASSERT_TRUE(recorder.start());
        }
    }

    std::string code() const {
        std::string text = server.readFile("vantrel.web-code");
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

    std::string url(const std::string& withCode) const {
        return "http://127.0.0.1:" + std::to_string(webPort) + "/#" + withCode;
    }

    // The events since the last call, once expected of them came, with a short grace to catch
    // any beyond those.
    Lines newEvents(std::size_t expected) {
        recorder.waitForEvents(seen + expected);
        std::this_thread::sleep_for(200ms);
        const Lines all = recorder.events();
        Lines fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    // A handheld's Start, pressed and released: what came before it came in full.
    Lines eventsUpToAHandheldsStart() {
        LoopbackHandheld handheld(port);
        handheld.sendReport(1, ButtonMask::start);
        handheld.sendReport(1, 0);
        handheld.settle();
        return newEvents(2);
    }

    PhoneRun phone(const std::vector<std::string>& steps,
                   const std::function<void(const std::string&)>& onLine = {}) {
        return E2E::phone(engine, url(code()), steps, onLine);
    }

    // Keeps a screenshot the run wrote where --screenshots= names, as name.
    static void keepScreenshot(const std::string& file, const std::string& name) {
        const std::string screenshots = commandLineValue("screenshots");
        if (!screenshots.empty() && std::filesystem::exists(file)) {
            std::filesystem::create_directories(screenshots);
            std::filesystem::copy_file(file, std::filesystem::path(screenshots) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    std::string engine = "chromium";
    std::unique_ptr<XvfbDisplay> display;
    std::uint16_t port = freePort();
    std::uint16_t webPort = freeTcpPort();
    ServerProcess server;
    XRecorderProcess recorder{server.folder() / "x-events.txt"};
    std::size_t seen = 0;
};

// The cases every engine must pass; each browser is named by what phone.js takes.
class EveryEngine : public Browser, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Browser::SetUp();
        engine = GetParam();
    }
    // WebKitWebDriver delivers one pointer, as the mouse.
    bool hasMultiTouch() const { return engine != "webkit"; }
};

std::string engineName(const testing::TestParamInfo<const char*>& engine) {
    return engine.param;
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryEngine, testing::Values("chromium", "firefox", "webkit"),
                         engineName);

TEST_P(EveryEngine, APairedPhoneTypesThroughTheHandheldsProfile) {
    startServer(true);
    const std::string screenshot = (server.folder() / "phone.png").string();
    std::vector<std::string> steps{"status", "Connected", "profile", "1", "tap", "a"};
    Lines expected{"key-press 38 a", "key-release 38 a"};
    if (hasMultiTouch()) {
        steps.insert(steps.end(), {"down", "a", "down", "up", "up", "a", "up", "up"});
        expected.insert(expected.end(), {"key-press 38 a", "key-press 111 Up", "key-release 38 a",
                                         "key-release 111 Up"});
    }
    // a thumb rolling across the D-pad
    steps.insert(steps.end(), {"slide", "left", "right", "screenshot", screenshot});
    expected.insert(expected.end(), {"key-press 113 Left", "key-release 113 Left",
                                     "key-press 114 Right", "key-release 114 Right"});
    const PhoneRun run = phone(steps);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(newEvents(expected.size()), expected) << run.output;
    EXPECT_TRUE(std::filesystem::file_size(screenshot) > 10000) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "console error"), Lines{}) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "page error"), Lines{}) << run.output;
    keepScreenshot(screenshot, "phone-" + engine + ".png");
}

// ReleaseAfter=0 never lets go of a silent sender: only the closed connection can.
TEST_P(EveryEngine, ClosingTheBrowserLetsGoOfWhatItHeld) {
    startServer(true, false, "ReleaseAfter=0\n");
    const PhoneRun run = phone({"status", "Connected", "profile", "1", "down", "a", "close"},
                               [this](const std::string& line) {
                                   if (line == "down a\n") {
                                       recorder.waitForEvents(1);
                                   }
                               });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(newEvents(2), (Lines{"key-press 38 a", "key-release 38 a"})) << run.output;
}

// The server going away stands for the phone's sleep or a dropped network: the same page
// reconnects by itself, pairs again with the code after # and types on.
TEST_P(EveryEngine, AfterTheServerCameBackThePageReconnectsByItselfAndTypes) {
    startServer(true);
    const PhoneRun run = phone({"status", "Connected", "profile", "1", "status",
                                "Reconnecting: ", "status", "Connected", "tap", "a"},
                               [this](const std::string& line) {
                                   if (line == "profile 1\n") {
                                       server.stop();
                                       EXPECT_TRUE(server.start());
                                       EXPECT_TRUE(waitUntilServing(server, port));
                                   }
                               });
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(newEvents(2), (Lines{"key-press 38 a", "key-release 38 a"})) << run.output;
}

TEST_P(EveryEngine, AWrongCodeIsToldAndGetsNothing) {
    startServer(true);
    std::string wrong = code();
    wrong.back() = wrong.back() == 'x' ? 'y' : 'x';
    const PhoneRun run =
        E2E::phone(engine, url(wrong), {"status", "Wrong code", "profile", "1", "tap", "a"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(eventsUpToAHandheldsStart(), (Lines{"key-press 36 Return", "key-release 36 Return"}));
}

// At each phone size every control is a thumb's target, nothing overlaps (the touch screen
// above Select and Start on a short screen) and the longest things the status line says are
// read in full.
TEST_P(EveryEngine, ThePageFitsEveryPhoneSize) {
    startServer(true);
    const Lines sizes{"844 390", "568 320", "844 320"};
    std::vector<std::string> steps{"status", "Connected"};
    for (const std::string& size : sizes) {
        const std::string width = size.substr(0, size.find(' ')), height = size.substr(4);
        steps.insert(steps.end(), {"size", width, height, "layout"});
        for (const char* said :
             {"No answer: is this phone allowed?", "Refused for a minute after wrong codes",
              "New code on the PC: open the new address",
              "Reconnecting: the PC takes no more connections (8 other tabs of this page "
              "connected)"}) {
            steps.insert(steps.end(), {"say", said, "layout"});
        }
        steps.insert(steps.end(), {"say", "Connected", "screenshot",
                                   (server.folder() / (width + "x" + height + ".png")).string()});
    }
    const PhoneRun run = phone(steps);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "layout: "), Lines(3 * 5, "layout: ok")) << run.output;
    for (const std::string& size : sizes) {
        const std::string name = size.substr(0, size.find(' ')) + "x" + size.substr(4) + ".png";
        keepScreenshot((server.folder() / name).string(), "phone-" + engine + "-" + name);
    }
}

// The handheld reports about 60 times a second and a held touch button repeats per report:
// the page held on one (the one the profile's layout drew) does the same.
TEST_P(EveryEngine, AHeldTouchButtonRepeatsAtTheHandheldsRate) {
    startServer(true);
    const PhoneRun run = phone({"status", "Connected", "profile", "1", "tap", "area:3", "down",
                                "area:3", "wait", "1000", "up", "area:3"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const Lines events = eventsUpToAHandheldsStart();
    const auto presses = std::count(events.begin(), events.end(), "key-press 56 b");
    EXPECT_EQ(std::count(events.begin(), events.end(), "key-release 56 b"), presses);
    // About 60 in the hold; the bounds leave room for a loaded machine's late timers while
    // still telling the handheld's rate from the 4 a second the page had before.
    EXPECT_GE(presses, 20) << run.output;
    EXPECT_LE(presses, 120) << run.output;
}

// The gamepad layout's sticks on keys: a thumb dragged up on the left stick and right on
// the right one presses each direction's key past half a deflection and lets go on release;
// one barely off the centre stays in the dead zone. The layout is kept like the profile
// number, and its controls fit as the handheld layout's do.
TEST_P(EveryEngine, AThumbOnEachStickOfTheGamepadLayoutPressesItsKeys) {
    server.writeFile("vantrel.p2.ini",
                     "[Profile]\nA=KEY_A\nLeftStick=Keys\nLeftStickKeys=KEY_W,KEY_S,KEY_A,KEY_D\n"
                     "RightStick=Keys\nRightStickKeys=KEY_UP,KEY_DOWN,KEY_LEFT,KEY_RIGHT\n");
    startServer(true);
    const std::string screenshot = (server.folder() / "phone-gamepad.png").string();
    const PhoneRun run =
        phone({"status", "Connected", "profile",   "2",          "choose",   "layout", "gamepad",
               "reload", "status",    "Connected", "value",      "layout",   "layout", "drag",
               "lstick", "0",         "-80",       "drag",       "rstick",   "4",      "3",
               "drag",   "rstick",    "80",        "10",         "tap",      "a",      "push",
               "lstick", "20",        "-50",       "screenshot", screenshot, "up",     "lstick"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "layout: "), (Lines{"layout: gamepad", "layout: ok"}))
        << run.output;
    EXPECT_EQ(newEvents(8), (Lines{"key-press 25 w", "key-release 25 w", "key-press 114 Right",
                                   "key-release 114 Right", "key-press 38 a", "key-release 38 a",
                                   "key-press 25 w", "key-release 25 w"}))
        << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "page error"), Lines{}) << run.output;
    keepScreenshot(screenshot, "phone-gamepad-" + engine + ".png");
}

// Under Wine the same taps become SendInput's keys, as a low-level hook of another Wine
// process sees them: injected, with their scan codes.
TEST_F(Browser, UnderWineThePhonesKeysAreSendInputsKeys) {
    if (!serverRunsUnderWine()) {
        GTEST_SKIP() << "needs Wine";
    }
    HookRecorderProcess hooks(server.folder() / "hook-events.txt");
    ASSERT_TRUE(hooks.start());
    startServer(true, true);
    const PhoneRun run = phone({"status", "Connected", "profile", "1", "tap", "a", "tap", "up"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    hooks.waitForInjectedEvents(4);
    Lines keys;
    for (const HookEvent& event : hooks.injectedEvents()) {
        if (event.device == "key") {
            char line[64];
            std::snprintf(line, sizeof line, "%s vk=0x%x scan=0x%x", event.action.c_str(),
                          event.virtualKey, event.scanCode);
            keys.push_back(line);
        }
    }
    EXPECT_EQ(keys, (Lines{"down vk=0x41 scan=0x1e", "up vk=0x41 scan=0x1e",
                           "down vk=0x26 scan=0x48", "up vk=0x26 scan=0x48"}))
        << run.output;
}

TEST_F(Browser, TheChosenProfileOutlivesAReloadAndItsKeysFollowIt) {
    startServer(true);
    const PhoneRun run = phone({"status", "Connected", "profile", "1", "reload", "status",
                                "Connected", "value", "profile", "tap", "a"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("profile: 1\n"), std::string::npos) << run.output;
    EXPECT_EQ(newEvents(2), (Lines{"key-press 38 a", "key-release 38 a"})) << run.output;
}

// Loopback is left out of Allow here: the server closes the phone's connections at accept, so
// not even the page loads, and says so as for a refused handheld.
TEST_F(Browser, APhoneThatAllowLeavesOutGetsNotEvenThePage) {
    server.writeFile("vantrel.ini",
                     "[Settings]\nPort=" + std::to_string(port) +
                         "\nDebug=1\nAllow=192.0.2.7\nWebPort=" + std::to_string(webPort) + "\n");
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.waitForOutput("Phone page: ")) << server.standardOutput();
    ASSERT_TRUE(recorder.start());
    const PhoneRun run = phone({});
    EXPECT_NE(run.exitCode, 0) << run.output;
    // Closed after the connect (the browser names it one of several ways), not refused.
    EXPECT_NE(run.output.find("failed: net::ERR_"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERR_CONNECTION_REFUSED"), std::string::npos) << run.output;
    EXPECT_TRUE(server.waitForError("127.0.0.1")) << server.standardError();
    EXPECT_EQ(newEvents(0), Lines{});
}

TEST_F(Browser, APageOfAnotherOriginWithTheRightCodeGetsNothing) {
    startServer(true);
    const PhoneRun run = phone({"foreign"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("foreign: opening closed 1006"), std::string::npos) << run.output;
    EXPECT_EQ(eventsUpToAHandheldsStart(), (Lines{"key-press 36 Return", "key-release 36 Return"}));
}

TEST_F(Browser, WithoutWebPortNothingAnswersThePhone) {
    startServer(false);
    const PhoneRun run = phone({});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ERR_CONNECTION_REFUSED"), std::string::npos) << run.output;
    EXPECT_EQ(server.standardOutput().find("Phone page"), std::string::npos)
        << server.standardOutput();
}

// Full screen comes and goes with the standard calls or WebKit's prefixed ones alone; where
// there are neither, as on an iPhone, the button is not shown.
TEST_F(Browser, FullScreenTogglesWithEitherApiAndTheButtonGoesWithoutOne) {
    startServer(true);
    const PhoneRun run =
        phone({"status",     "Connected", "fullscreen",          "on",     "fullscreen",
               "off",        "without",   "standard-fullscreen", "status", "Connected",
               "fullscreen", "on",        "fullscreen",          "off",    "without",
               "fullscreen", "status",    "Connected",           "shown",  "fullscreen"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "fullscreen"),
              (Lines{"fullscreen on", "fullscreen off", "fullscreen on", "fullscreen off",
                     "fullscreen: hidden"}))
        << run.output;
}

// The page without its code says where the address with the code is; a tab the server has
// no room for, once the other tabs took every connection it takes, says why it keeps trying.
TEST_F(Browser, APageWithoutTheCodeAndATabWithoutRoomAreToldWhy) {
    startServer(true);
    const PhoneRun run = E2E::phone(
        engine, url(""),
        {"status", "No code in the address", "text", "notice", "tabs", "12", url(code())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const Lines notice = linesStartingWith(run.output, "notice: ");
    ASSERT_EQ(notice.size(), 1u) << run.output;
    EXPECT_NE(notice[0].find("Handhelds page"), std::string::npos) << notice[0];
    EXPECT_NE(notice[0].find("vantrel-server prints it when it starts"), std::string::npos)
        << notice[0];
    const Lines tabs = linesStartingWith(run.output, "tabs ");
    ASSERT_EQ(tabs.size(), 1u) << run.output;
    const std::string connected = tabs[0].substr(5, tabs[0].find(':') - 5);
    EXPECT_EQ(tabs[0], "tabs " + connected +
                           ": the next one says Reconnecting: the PC takes no more connections (" +
                           connected + " other tabs of this page connected)");
}

}  // namespace
}  // namespace VTR::E2E
