#include <windows.h>

#include <string>
#include <utility>

#include "app/file_menu.h"
#include "app/main_window.h"
#include "app/settings_page.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

class SettingsPageTest : public AppTest {
protected:
    // The user's edit of the field: its text changes, and the field reports the change.
    static void type(const std::string& text) {
        SendMessageA(portEdit->getWindowHandle(), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Types text and presses Enter; what the field's handling wrote on standard output.
    static std::string enter(const std::string& text) {
        testing::internal::CaptureStdout();
        type(text);
        SendMessageA(portEdit->getWindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
        return testing::internal::GetCapturedStdout();
    }

    static std::string settingsFile(int value) {
        return "[Settings]\nPort=" + std::to_string(value) + "\nDebug=1\n";
    }

    std::string connected(std::uint16_t value) const {
        return "Connected on Port #" + std::to_string(value);
    }
};

TEST_F(SettingsPageTest, ShowsTheStoredPortInADigitsOnlyFieldOfFiveDigits) {
    EXPECT_EQ(portEdit->getText(), std::to_string(port));
    EXPECT_EQ(portText, std::to_string(port));
    EXPECT_EQ(portLabel->getText(), "Port");
    EXPECT_EQ(portEdit->getStyle() & 0x2000u, 0x2000u);
    EXPECT_EQ(SendMessageA(portEdit->getWindowHandle(), EM_GETLIMITTEXT, 0, 0), 5);
}

TEST_F(SettingsPageTest, AcceptsOneTo65534AndOtherwiseKeepsThePortAndShowsIt) {
    struct Case {
        const char* typed;
        const char* trace;
        const char* field;
        int stored;
    };
    const Case cases[] = {
        {"8", "8:8\n", "8", 8},
        {"65534", "65534:65534\n", "65534", 65534},
        {"65535", "0:65534\n", "65534", 65534},
        {"", "0:65534\n", "65534", 65534},
        {"0", "0:65534\n", "65534", 65534},
        {"00042", "42:42\n", "42", 42},
        // Past the five digits that typing allows, as a paste or a program could set it: as
        // a 32-bit number this would wrap to 8000.
        {"4294975296", "0:42\n", "42", 42},
        {"99999999999", "0:42\n", "42", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enter(c.typed), c.trace) << c.typed;
        EXPECT_EQ(portEdit->getText(), c.field) << c.typed;
        EXPECT_EQ(portText, c.field) << c.typed;
        EXPECT_EQ(settings->getPort(), c.stored) << c.typed;
        EXPECT_EQ(readFile("vantrel.ini"), settingsFile(c.stored)) << c.typed;
    }
}

TEST_F(SettingsPageTest, TypingAppliesNothingUntilTheFieldLosesTheFocus) {
    // A loaded machine can take longer than the pause between two typed keys.
    struct LongPause {
        UINT saved = std::exchange(portPauseMs, 600000);
        ~LongPause() { portPauseMs = saved; }
    } longPause;
    runOnce();
    const std::string file = readFile("vantrel.ini");
    SetForegroundWindow(mainHandle());
    SetFocus(portEdit->getWindowHandle());
    ASSERT_EQ(GetFocus(), portEdit->getWindowHandle());
    for (const char* typed : {"8", "80", "800", "8000"}) {
        type(typed);
        runOnce();
        EXPECT_EQ(settings->getPort(), port) << typed;
        EXPECT_EQ(endpoint->getPort(), port) << typed;
        EXPECT_EQ(readFile("vantrel.ini"), file) << typed;
    }
    SetFocus(categoryList->getWindowHandle());
    EXPECT_EQ(settings->getPort(), 8000);
    EXPECT_EQ(readFile("vantrel.ini"), settingsFile(8000));
    runOnce();
    EXPECT_EQ(endpoint->getPort(), 8000);
}

TEST_F(SettingsPageTest, APauseInTheTypingAppliesThePort) {
    type("8001");
    EXPECT_EQ(settings->getPort(), port);
    // The pause is a timer of the field: it fires only while messages are pumped.
    for (int i = 0; i < 500 && settings->getPort() != 8001; ++i) {
        Sleep(20);
        pumpAll();
    }
    EXPECT_EQ(settings->getPort(), 8001);
    EXPECT_EQ(readFile("vantrel.ini"), settingsFile(8001));
}

TEST_F(SettingsPageTest, TheLoopsReopenShowsTheNewPortEvenAfterDisconnect) {
    runOnce();
    ASSERT_EQ(endpoint->getPort(), port);
    SendMessageA(mainHandle(), WM_COMMAND, MAKEWPARAM(disconnectItem->getId(), 0), 0);
    ASSERT_FALSE(endpoint->isConnected());

    const auto newPort = static_cast<std::uint16_t>(port + 1);
    enter(std::to_string(newPort));
    // Not open yet: the status says so until the loop has opened it.
    EXPECT_EQ(statusBar->getText(), "Disconnected");
    runOnce();
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(endpoint->getPort(), newPort);
    EXPECT_EQ(statusBar->getText(), connected(newPort));
    const std::string tip = trayIcon->getIconData().szTip;
    EXPECT_TRUE(tip.ends_with(" port " + std::to_string(newPort))) << tip;
}

TEST_F(SettingsPageTest, APortTakenByAnotherProgramIsShownAsTheReasonForDisconnected) {
    runOnce();
    UdpEndpoint holder;
    const auto taken = static_cast<std::uint16_t>(port + 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(holder.open(taken), 0);
    enter(std::to_string(taken));
    runOnce();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(endpoint->isConnected());
    EXPECT_EQ(statusBar->getText(),
              "Disconnected: port " + std::to_string(taken) + " is in use by another program");
    // The field and the port tried agree.
    EXPECT_EQ(portEdit->getText(), std::to_string(taken));
    EXPECT_EQ(endpoint->getPort(), taken);
}

TEST_F(SettingsPageTest, APortThatCannotBeSavedIsUsedAndTheUserIsTold) {
    runOnce();
    const std::string file = readFile("vantrel.ini");
    blockWrites("vantrel.ini");
    const auto newPort = static_cast<std::uint16_t>(port + 1);
    enter(std::to_string(newPort));
    EXPECT_EQ(portEdit->getText(), std::to_string(newPort));
    EXPECT_EQ(settings->getPort(), newPort);
    EXPECT_EQ(readFile("vantrel.ini"), file);
    const std::string notSaved =
        "Port " + std::to_string(newPort) + " not saved: cannot write vantrel.ini";
    EXPECT_EQ(statusBar->getText(), notSaved);
    // The loop opens it, and the problem stays in sight.
    runOnce();
    EXPECT_EQ(endpoint->getPort(), newPort);
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(statusBar->getText(), notSaved);

    // Once the file can be written, the next entry saves the same port and the problem goes.
    allowWrites("vantrel.ini");
    enter(std::to_string(newPort));
    EXPECT_EQ(readFile("vantrel.ini"), settingsFile(newPort));
    EXPECT_EQ(statusBar->getText(), connected(newPort));
}

}  // namespace
