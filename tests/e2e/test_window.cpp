// The window of the real vantrel.exe under Wine, used as a person would: real X mouse clicks
// and key presses (xdotool) on its controls, read back through a small Win32 probe in the same
// prefix and through the files the program writes. Screenshots of each page are kept.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/command_line.h"
#include "tests/e2e/hook_recorder_process.h"
#include "tests/e2e/loopback_handheld.h"
#include "tests/e2e/server_process.h"
#include "tests/net/free_port.h"
#include "tests/net/web/web_client.h"
#include "tools/handheld/handheld_protocol.h"

namespace VTR::E2E {
namespace {

using Clock = std::chrono::steady_clock;

// Control ids in the order the window builds them.
constexpr int categoryListId = 1;
constexpr int profileListId = 14;
constexpr int applyId = 15;
constexpr int cancelId = 17;
constexpr int joyButtonId = 18;
constexpr int joyEditId = 19;
constexpr int leftClickId = 20;
constexpr int portEditId = 24;
constexpr int aboutLabelId = 27;
constexpr int statusBarId = 30;
constexpr int listeningLabelId = 32;
constexpr int sendersListId = 33;
constexpr int startWithWindowsId = 40;
constexpr int phonePageCodeId = 41;
constexpr int startRow = 10;
constexpr int aRow = 4;
constexpr int bRow = 5;
constexpr int wmLeftButtonDown = 0x0201;
constexpr int wmRightButtonDown = 0x0204;

struct Result {
    int status;
    std::string output;
};

Result run(const std::string& command) {
    Result result{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// Answers of the Win32 probe (--probe=PATH/window_probe.exe).
std::string probe(const std::string& arguments) {
    std::string program = commandLineValue("probe");
    if (program.ends_with(".exe")) {
        program += ".so";
    }
    return trimmed(run("wine " + program + " " + arguments).output);
}

struct Point {
    int x;
    int y;
};

struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A screen rectangle that the probe printed.
Edges edgesOf(const std::string& rectangle) {
    std::istringstream numbers(rectangle);
    Edges edges;
    numbers >> edges.left >> edges.top >> edges.right >> edges.bottom;
    return edges;
}

Point middleOf(const std::string& rectangle) {
    const Edges edges = edgesOf(rectangle);
    return {(edges.left + edges.right) / 2, (edges.top + edges.bottom) / 2};
}

void xdotool(const std::string& arguments) {
    const Result result = run("xdotool " + arguments);
    ASSERT_EQ(result.status, 0) << "xdotool " << arguments << ": " << result.output;
}

void clickAt(Point point, int count = 1) {
    // A click in the moments after a probe process has ended is lost under Wine (measured: at
    // once fails, after a second works); the pause stands for the person finding the control.
    std::this_thread::sleep_for(700ms);
    xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y));
    // Wine takes a click right after a move as the move's; a person pauses too.
    std::this_thread::sleep_for(150ms);
    xdotool("click --repeat " + std::to_string(count) + " --delay 150 1");
}

void clickControl(int id) {
    clickAt(middleOf(probe("rect " + std::to_string(id))));
}

void clickRow(int listId, int row, int count = 1) {
    clickAt(middleOf(probe("row " + std::to_string(listId) + " " + std::to_string(row))), count);
}

bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline) {
            return done();
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool probeSays(const std::string& arguments, const std::string& answer) {
    return eventually([&] { return probe(arguments) == answer; });
}

std::string mapping(int row) {
    return probe("item " + std::to_string(profileListId) + " " + std::to_string(row) + " 1");
}

void screenshot(const std::string& name) {
    const std::string folder = commandLineValue("screenshots");
    const std::string tool = commandLineValue("screenshot-tool");
    if (folder.empty() || tool.empty()) {
        return;
    }
    const Result result = run(tool + " " + folder + "/" + name + ".png");
    EXPECT_EQ(result.status, 0) << result.output;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        server.writeSettings(port, moreSettings);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
        ASSERT_TRUE(probeSays("visible 0", "1")) << "the window did not show";
        // A first click on a control that does nothing makes the window the active one.
        clickControl(statusBarId);
    }

    std::string connected() const { return "Connected on Port #" + std::to_string(port); }

    std::uint16_t port = freePort();
    std::string moreSettings;  // lines of [Settings] beside the port
    ServerProcess server;
};

// The page for phones on; whatever network this machine has, the phone's address is allowed.
class PhonePageWindowTest : public WindowTest {
protected:
    PhonePageWindowTest() { moreSettings = "WebPort=" + std::to_string(webPort) + "\n"; }

    std::uint16_t webPort = freeTcpPort();
};

TEST_F(WindowTest, CategoryClicksShowEachPage) {
    EXPECT_EQ(probe("visible " + std::to_string(profileListId)), "1");
    EXPECT_EQ(probe("visible " + std::to_string(portEditId)), "0");
    EXPECT_EQ(probe("text " + std::to_string(statusBarId)), connected());
    screenshot("profile");

    clickRow(categoryListId, 1);
    ASSERT_TRUE(probeSays("visible " + std::to_string(portEditId), "1"));
    EXPECT_EQ(probe("visible " + std::to_string(profileListId)), "0");
    EXPECT_EQ(probe("text " + std::to_string(portEditId)), std::to_string(port));
    screenshot("settings");

    clickRow(categoryListId, 2);
    ASSERT_TRUE(probeSays("visible " + std::to_string(aboutLabelId), "1"));
    EXPECT_EQ(probe("visible " + std::to_string(portEditId)), "0");
    EXPECT_EQ(probe("text " + std::to_string(aboutLabelId)), "Vantrel SVN r52");
    screenshot("about");

    clickRow(categoryListId, 0);
    EXPECT_TRUE(probeSays("visible " + std::to_string(profileListId), "1"));
}

TEST_F(WindowTest, KeyCaptureTakesRealKeysClicksAndJoystickNumbers) {
    clickRow(profileListId, startRow, 2);

    ASSERT_TRUE(probeSays("text " + std::to_string(statusBarId), "Assign a Key [Start]"));
    EXPECT_EQ(probe("visible " + std::to_string(cancelId)), "1");
    screenshot("key-capture");
    xdotool("keydown shift");
    const bool taken = probeSays("text " + std::to_string(statusBarId), connected());
    xdotool("keyup shift");
    ASSERT_TRUE(taken) << "the capture did not end on Shift";
    EXPECT_EQ(mapping(startRow), "KEY_SHIFT");
    EXPECT_EQ(probe("visible " + std::to_string(cancelId)), "0");

    // The joystick number typed into its field, then "Joy Button".
    clickRow(profileListId, aRow, 2);
    ASSERT_TRUE(probeSays("visible " + std::to_string(joyEditId), "1"));
    clickControl(joyEditId);
    xdotool("type --delay 80 123");
    EXPECT_TRUE(probeSays("text " + std::to_string(joyEditId), "12")) << "two digits at most";
    EXPECT_EQ(probe("text " + std::to_string(statusBarId)), "Assign a Key [A]");
    clickControl(joyButtonId);
    ASSERT_TRUE(probeSays("text " + std::to_string(statusBarId), connected()));
    EXPECT_EQ(mapping(aRow), "JOY_12");

    clickRow(profileListId, bRow, 2);
    ASSERT_TRUE(probeSays("visible " + std::to_string(leftClickId), "1"));
    clickControl(leftClickId);
    ASSERT_TRUE(probeSays("text " + std::to_string(statusBarId), connected()));
    EXPECT_EQ(mapping(bRow), "KEY_LBUTTON");

    const std::string before = mapping(bRow + 1);
    clickRow(profileListId, bRow + 1, 2);
    ASSERT_TRUE(probeSays("visible " + std::to_string(cancelId), "1"));
    clickControl(cancelId);
    ASSERT_TRUE(probeSays("visible " + std::to_string(cancelId), "0"));
    EXPECT_EQ(mapping(bRow + 1), before);

    clickControl(applyId);
    EXPECT_TRUE(eventually([&] {
        const std::string file = server.readFile("vantrel.p0.ini");
        return file.find("Start=KEY_SHIFT\n") != std::string::npos &&
               file.find("A=JOY_12\n") != std::string::npos &&
               file.find("B=KEY_LBUTTON\n") != std::string::npos;
    })) << server.readFile("vantrel.p0.ini");
}

// The key with a letter's label is taken as that letter's name whatever the keymap puts
// there, so that the key captured and the key the handheld then presses agree.
TEST_F(WindowTest, KeyCaptureTakesTheKeyByItsLabelOnGermanAndFrenchKeymaps) {
    struct KeymapBackToUs {
        ~KeymapBackToUs() { run("setxkbmap us"); }
    } restore;
    struct Case {
        const char* layout;
        const char* keysym;  // what xdotool presses: the key with this label
        const char* name;
    };
    const Case cases[] = {
        {"de", "z", "KEY_Z"},
        {"de", "y", "KEY_Y"},
        {"fr", "a", "KEY_A"},
        {"fr", "q", "KEY_Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.keysym);
        ASSERT_EQ(run(std::string("setxkbmap ") + c.layout).status, 0);
        clickRow(profileListId, aRow, 2);
        ASSERT_TRUE(probeSays("text " + std::to_string(statusBarId), "Assign a Key [A]"));
        xdotool(std::string("keydown ") + c.keysym);
        const bool taken = probeSays("text " + std::to_string(statusBarId), connected());
        xdotool(std::string("keyup ") + c.keysym);
        ASSERT_TRUE(taken) << "the capture did not end on the key";
        EXPECT_EQ(mapping(aRow), c.name);
    }
}

// Replaces what the focused field holds with digits typed as a person does.
void retype(const std::string& digits) {
    xdotool("key End shift+Home");
    xdotool("type --delay 80 " + digits);
}

TEST_F(WindowTest, APortTypedIsTakenWhenTheEntryIsDoneAndATakenOneSaysSo) {
    clickRow(categoryListId, 1);
    ASSERT_TRUE(probeSays("visible " + std::to_string(portEditId), "1"));

    // Another program holds a port: Enter takes it, and the status bar says why it is closed.
    UdpClient holder;
    ASSERT_EQ(holder.open("127.0.0.1", 9), 0) << holder.lastError();
    const std::uint16_t taken = holder.localPort();
    clickControl(portEditId);
    retype(std::to_string(taken));
    xdotool("key Return");
    EXPECT_TRUE(
        probeSays("text " + std::to_string(statusBarId),
                  "Disconnected: port " + std::to_string(taken) + " is in use by another program"));
    EXPECT_EQ(server.readFile("vantrel.ini"),
              "[Settings]\nPort=" + std::to_string(taken) + "\nDebug=1\n");
    screenshot("port-in-use");

    // A free port, and the focus leaves the field: taken, and the server listens there.
    const std::uint16_t next = freePort();
    retype(std::to_string(next));
    clickRow(categoryListId, 0);
    EXPECT_TRUE(probeSays("text " + std::to_string(statusBarId),
                          "Connected on Port #" + std::to_string(next)));
    EXPECT_TRUE(waitUntilServing(server, next, 10s));
}

// Keys that neither move nor search the category list, which has the focus while they land.
TEST_F(WindowTest, HandheldsPageListsThisPcAndTheLoopbackHandheldWithItsButtonsLit) {
    server.writeFile("vantrel.p5.ini", "[Profile]\nUp=KEY_W\nA=KEY_J\nR=KEY_K\nB=KEY_M\n");
    clickRow(categoryListId, 3);
    ASSERT_TRUE(probeSays("visible " + std::to_string(sendersListId), "1"));
    EXPECT_EQ(probe("visible " + std::to_string(profileListId)), "0");
    const std::string listening = probe("text " + std::to_string(listeningLabelId));
    EXPECT_NE(listening.find("127.0.0.1 port " + std::to_string(port)), std::string::npos)
        << listening;

    LoopbackHandheld handheld(port);
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = 5;
    report.buttons = ButtonMask::up | ButtonMask::a | ButtonMask::r | ButtonMask::touch;
    report.touchX = 200;
    report.touchY = 60;
    handheld.send(makeInputReport(report));
    EXPECT_TRUE(handheld.receive().has_value()) << "no layout reply";
    // The page refreshes once a second; the handheld is the newest row.
    int handheldRow = -1;
    EXPECT_TRUE(eventually([&] {
        for (int row = 0; row < 4; ++row) {
            const std::string cell =
                "item " + std::to_string(sendersListId) + " " + std::to_string(row) + " ";
            if (probe(cell + "2") == "5") {
                handheldRow = row;
                return probe(cell + "0") == "127.0.0.1" && probe(cell + "5") == "allowed";
            }
        }
        return false;
    })) << "the handheld is not listed";
    ASSERT_GE(handheldRow, 0);
    clickRow(sendersListId, handheldRow);
    std::this_thread::sleep_for(300ms);
    screenshot("handhelds");
}

// The Handhelds page's QR code read as a phone's camera reads the screen: zbarimg finds it in
// a screenshot of the window, and the address it gives pairs a browser.
TEST_F(PhonePageWindowTest, TheHandheldsPagesQrCodeOpensThePhonePageThatPairs) {
    const Edges before = edgesOf(probe("rect 0"));
    clickRow(categoryListId, 3);
    ASSERT_TRUE(probeSays("visible " + std::to_string(phonePageCodeId), "1"));
    std::this_thread::sleep_for(300ms);
    // The window grew for the code (from 360 to 536 at any DPI), and the status bar went down
    // with its bottom edge.
    const Edges window = edgesOf(probe("rect 0"));
    const Edges shown = edgesOf(probe("rect " + std::to_string(phonePageCodeId)));
    const Edges bar = edgesOf(probe("rect " + std::to_string(statusBarId)));
    EXPECT_NEAR((window.bottom - window.top) * 360.0 / (before.bottom - before.top), 536, 1);
    EXPECT_LE(shown.bottom, bar.top);
    EXPECT_GE(bar.bottom, window.bottom - 8);
    const std::string picture = (server.folder() / "screen.png").string();
    const Result shot = run(commandLineValue("screenshot-tool") + " " + picture);
    ASSERT_EQ(shot.status, 0) << shot.output;
    screenshot("handhelds-phone-page");
    // zbarimg's image library says on its error stream that it finds no system bus.
    const Result decoded = run("(zbarimg --quiet --raw " + picture + " 2>/dev/null)");
    ASSERT_EQ(decoded.status, 0) << "no code found in " << picture;
    const std::string address = trimmed(decoded.output);
    const std::string code = trimmed(server.readFile("vantrel.web-code"));
    EXPECT_TRUE(address.starts_with("http://")) << address;
    EXPECT_TRUE(address.ends_with(":" + std::to_string(webPort) + "/#" + code)) << address;
    EXPECT_NE(server.standardOutput().find("Phone page: " + address), std::string::npos) << address;

    // The code names this machine's network address; the browser pairs with the decoded port and
    // code over loopback, so the test's traffic never leaves the loopback range.
    const std::string overLoopback = "http://127.0.0.1" + address.substr(address.rfind(':'));
    const Result paired =
        run("node " + commandLineValue("phone") + " '" + overLoopback + "' status Connected");
    EXPECT_EQ(paired.status, 0) << paired.output;
}

TEST_F(WindowTest, TrayAndCloseOnlyHideAndExitEndsTheProgram) {
    EXPECT_EQ(probe("icon"), "1");
    probe("tray " + std::to_string(wmLeftButtonDown));
    ASSERT_TRUE(probeSays("visible 0", "0"));
    probe("tray " + std::to_string(wmLeftButtonDown));
    ASSERT_TRUE(probeSays("visible 0", "1"));

    // Alt+F4 is what the close box sends: the window hides, the program runs on.
    xdotool("key alt+F4");
    ASSERT_TRUE(probeSays("visible 0", "0"));
    EXPECT_TRUE(server.isRunning());
    probe("tray " + std::to_string(wmLeftButtonDown));
    ASSERT_TRUE(probeSays("visible 0", "1"));

    clickControl(statusBarId);
    const auto chosen = Clock::now();
    xdotool("key alt+f");
    xdotool("key x");
    EXPECT_TRUE(eventually([&] { return !server.isRunning(); }, 15s)) << "still running";
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - chosen);
    std::printf("File > Exit to process end: %lld ms\n", static_cast<long long>(elapsed.count()));
    EXPECT_NE(server.standardOutput().find("fileExitFunction()\n"), std::string::npos);
    EXPECT_NE(probe("icon"), "1");
}

TEST_F(WindowTest, ASecondStartOfTheFolderBringsItsWindowForwardAndEnds) {
    xdotool("key alt+F4");
    ASSERT_TRUE(probeSays("visible 0", "0"));

    EXPECT_EQ(server.startAgainAndWait(), 0);
    EXPECT_TRUE(probeSays("visible 0", "1")) << "the hidden window did not come back";
    EXPECT_EQ(server.readFile("second-stderr.txt"), "");
    // The first start goes on serving on its port, and the second never opened one.
    EXPECT_TRUE(server.isRunning());
    EXPECT_TRUE(waitUntilServing(server, port));
    EXPECT_EQ(server.readFile("second-stdout.txt").find("Injector:"), std::string::npos);
}

TEST_F(WindowTest, AStartInAnotherFolderRunsBesideTheFirst) {
    ServerProcess other;
    const std::uint16_t otherPort = freePort();
    other.writeSettings(otherPort);
    ASSERT_TRUE(other.start());
    EXPECT_TRUE(waitUntilServing(other, otherPort));
    EXPECT_TRUE(waitUntilServing(server, port));
    EXPECT_TRUE(other.isRunning());
    EXPECT_TRUE(server.isRunning());
}

TEST_F(WindowTest, StartWithWindowsIsTheUsersRunEntryForThisFolder) {
    const std::string query =
        "wine reg query 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run' /v Vantrel";
    EXPECT_NE(run(query).status, 0) << "on by default";
    clickRow(categoryListId, 1);
    ASSERT_TRUE(probeSays("visible " + std::to_string(startWithWindowsId), "1"));
    EXPECT_EQ(probe("text " + std::to_string(startWithWindowsId)), "Start with Windows");
    screenshot("settings-start-with-windows");

    clickControl(startWithWindowsId);
    ASSERT_TRUE(eventually([&] { return run(query).status == 0; }));
    const std::string entry = run(query).output;
    EXPECT_NE(entry.find("vantrel.exe\" --folder \""), std::string::npos) << entry;
    EXPECT_NE(entry.find(server.folder().filename().string() + "\""), std::string::npos) << entry;

    clickControl(startWithWindowsId);
    EXPECT_TRUE(eventually([&] { return run(query).status != 0; })) << run(query).output;
}

// The window's own loops, each run inside one message: a menu, the menu bar's keyboard mode,
// the tray icon's menu, a move. The server answers and injects while they run, and after.
class ModalLoopTest : public WindowTest {
protected:
    static constexpr std::uint32_t keyB = 0x42;
    static constexpr std::uint32_t leftAlt = 0xA4;
    static constexpr std::uint32_t rightAlt = 0xA5;

    void SetUp() override {
        // A key that no loop acts on, and the two Alt keys.
        server.writeFile("vantrel.p1.ini", "[Profile]\nA=KEY_B\nB=KEY_LMENU\nX=KEY_RMENU\n");
        ASSERT_TRUE(recorder.start());
        moreSettings = webPortLine();
        WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pairPhone());
    }

    // A phone's browser beside the handheld, whose messages the server hands the loop from
    // another thread.
    std::string webPortLine() const { return "WebPort=" + std::to_string(webPort) + "\n"; }

    void pairPhone() {
        ASSERT_TRUE(server.waitForOutput("Phone page: ")) << server.standardOutput();
        const std::string kept = server.readFile("vantrel.web-code");
        phone = std::make_unique<WebClient>(webPort);
        ASSERT_EQ(phone->open(), 101);
        phone->sendText(kept.substr(0, kept.find('\n')));
    }

    static std::vector<std::uint8_t> report(std::uint16_t buttons) {
        InputReport report;
        report.kind = inputReportKind;
        report.profileNumber = 1;
        report.buttons = buttons;
        return makeInputReport(report);
    }

    // How often the hook has seen vk let go so far, whoever pressed it.
    std::size_t releasesSeen(std::uint32_t vk) const {
        std::size_t releases = 0;
        for (const HookEvent& event : recorder.events()) {
            releases += event.device == "key" && event.virtualKey == vk && event.action == "up";
        }
        return releases;
    }

    // The handheld presses and lets go of button; the hook sees vk let go and the echo sent
    // after it is answered.
    void pressOnHandheld(std::uint16_t button, std::uint32_t vk, const std::string& during) {
        const std::size_t before = releasesSeen(vk);
        handheld.sendReport(1, button);
        handheld.sendReport(1, 0);
        EXPECT_TRUE(handheld.settle()) << "no echo answered, window loop: " << during;
        EXPECT_TRUE(eventually([&] { return releasesSeen(vk) > before; }))
            << "the key did not reach the hook, window loop: " << during;
    }

    // As pressOnHandheld, from the phone.
    void pressOnPhone(std::uint16_t button, std::uint32_t vk, const std::string& during) {
        const std::size_t before = releasesSeen(vk);
        phone->sendBinary(report(button));
        phone->sendBinary(report(0));
        phone->sendBinary(makeEchoRequest({0x43}));
        bool echoed = false;
        while (!echoed) {
            const std::optional<std::vector<std::uint8_t>> reply = phone->receive();
            if (!reply) {
                break;
            }
            echoed = reply->size() == 11 && (*reply)[0] == 0xFF && (*reply)[1] == 0x43;
        }
        EXPECT_TRUE(echoed) << "no echo answered to the phone, window loop: " << during;
        EXPECT_TRUE(eventually([&] { return releasesSeen(vk) > before; }))
            << "the phone's key did not reach the hook, window loop: " << during;
    }

    // Served while the window runs loop ("none": the window's loop has ended), which is still
    // running once the keys and the echoes have come through.
    void expectServedIn(const std::string& loop) {
        ASSERT_TRUE(probeSays("loop", loop)) << "the window's loop is not " << loop;
        pressOnHandheld(ButtonMask::a, keyB, loop);
        pressOnPhone(ButtonMask::a, keyB, loop);
        EXPECT_EQ(probe("loop"), loop) << "the loop ended before the server answered";
    }

    // The server started again with another injector, its window the active one.
    void restartWith(const std::string& injector) {
        server.stop();
        server.writeSettings(port, "Injector=" + injector + "\n" + webPortLine());
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(waitUntilServing(server, port));
        ASSERT_NO_FATAL_FAILURE(pairPhone());
        ASSERT_TRUE(probeSays("visible 0", "1"));
        clickControl(statusBarId);
        EXPECT_NE(server.standardOutput().find("Injector: " + injector + "\n"), std::string::npos);
    }

    Point fileMenu() {
        std::istringstream bar(probe("menubar"));
        int left = 0, top = 0, right = 0, bottom = 0;
        bar >> left >> top >> right >> bottom;
        return {left + 15, (top + bottom) / 2};
    }

    HookRecorderProcess recorder{server.folder() / "hooks.txt"};
    LoopbackHandheld handheld{port};
    std::uint16_t webPort = freeTcpPort();
    std::unique_ptr<WebClient> phone;
};

TEST_F(ModalLoopTest, FileMenuOpenedWithAClickOrTheKeyboard) {
    clickAt(fileMenu());
    expectServedIn("menu");
    screenshot("file-menu");
    xdotool("key Escape Escape");  // the pop-up, then the menu bar
    expectServedIn("none");

    xdotool("key alt+f");
    expectServedIn("menu");
    xdotool("key Escape Escape");
    expectServedIn("none");
}

TEST_F(ModalLoopTest, TrayMenu) {
    // Posted, as the shell does: the menu's loop runs in the window's thread, not in the probe.
    probe("post-tray " + std::to_string(wmRightButtonDown));
    expectServedIn("menu");
    xdotool("key Escape");
    // The X server's keys reach Wine's hooks only while a Wine window has the X focus, which
    // the closed pop-up may have left nowhere: the person comes back to the window.
    ASSERT_TRUE(probeSays("loop", "none"));
    clickControl(statusBarId);
    expectServedIn("none");
}

TEST_F(ModalLoopTest, WindowDraggedByItsTitleBar) {
    // Without a window manager, the X server injector's keys reach the hooks only once this
    // move has ended (a real drag in a Wine desktop lets them through).
    ASSERT_NO_FATAL_FAILURE(restartWith("sendinput"));
    const std::string before = probe("rect 0");
    const Point bar = fileMenu();
    xdotool("mousemove " + std::to_string(bar.x + 200) + " " + std::to_string(bar.y - 15));
    probe("caption");  // a press on the title bar, where the pointer is
    expectServedIn("move-size");
    xdotool("mousemove_relative 60 40");
    EXPECT_TRUE(eventually([&] { return probe("rect 0") != before; })) << "the window stayed";
    expectServedIn("move-size");
    xdotool("click 1");  // the button's release ends the move
    expectServedIn("none");
}

// A handheld button mapped to Alt and let go while the window is in front would put its menu
// bar in keyboard mode; a person's Alt still does.
TEST_F(ModalLoopTest, AltFromTheHandheldLeavesTheMenuBarClosedAndAPersonsAltOpensIt) {
    // The Windows executable has no X server injector: it injects through SendInput only.
    std::vector<std::string> injectors = {"sendinput"};
    if (!serverIsWindowsExecutable()) {
        injectors.insert(injectors.begin(), "x11");
    }
    for (const std::string& injector : injectors) {
        SCOPED_TRACE(injector);
        ASSERT_NO_FATAL_FAILURE(restartWith(injector));

        for (const auto& [button, vk] :
             {std::pair{ButtonMask::b, leftAlt}, std::pair{ButtonMask::x, rightAlt}}) {
            pressOnHandheld(button, vk, "none");
            // Reached the hook, so the window has it next: it would open within moments.
            EXPECT_FALSE(eventually([&] { return probe("loop") != "none"; }, 2s))
                << "the handheld's Alt 0x" << std::hex << vk << " opened the menu bar";
            xdotool("key Escape Escape");
            ASSERT_TRUE(probeSays("loop", "none"));
        }

        xdotool("key alt");
        expectServedIn("menu");
        xdotool("key Escape");
        expectServedIn("none");
    }
}

}  // namespace
}  // namespace VTR::E2E
