#include <windows.h>

#include <string>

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
    static std::string type(const std::string& text) {
        testing::internal::CaptureStdout();
        SendMessageA(portEdit->getWindowHandle(), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
        return testing::internal::GetCapturedStdout();
    }

    static std::string settingsFile(int value) {
        return "[Settings]\nPort=" + std::to_string(value) + "\nDebug=1\n";
    }
};

TEST_F(SettingsPageTest, ShowsTheStoredPortInADigitsOnlyField) {
    EXPECT_EQ(portEdit->getText(), std::to_string(port));
    EXPECT_EQ(portText, std::to_string(port));
    EXPECT_EQ(portLabel->getText(), "Port");
    EXPECT_EQ(portEdit->getStyle() & 0x2000u, 0x2000u);
}

TEST_F(SettingsPageTest, AcceptsOneTo65534AndPutsTheLastAcceptedTextBackOtherwise) {
    struct Case {
        const char* typed;
        int value;
        const char* field;
        int stored;
    };
    const Case cases[] = {
        {"8", 8, "8", 8},
        {"80", 80, "80", 80},
        {"65534", 65534, "65534", 65534},
        {"65535", 65535, "65534", 65534},
        {"", 0, "65534", 65534},
        {"0", 0, "65534", 65534},
        {"00042", 42, "00042", 42},
        {"99999999999", -1, "00042", 42},
    };
    for (const Case& c : cases) {
        const std::string trace = type(c.typed);
        const std::string expected =
            (c.value < 0 ? std::to_string(std::atoi(c.typed)) : std::to_string(c.value)) + ":" +
            c.field + "\n";
        EXPECT_EQ(trace, expected) << c.typed;
        EXPECT_EQ(portEdit->getText(), c.field) << c.typed;
        EXPECT_EQ(portText, c.field) << c.typed;
        EXPECT_EQ(settings->getPort(), c.stored) << c.typed;
        EXPECT_EQ(readFile("vantrel.ini"), settingsFile(c.stored)) << c.typed;
    }
}

TEST_F(SettingsPageTest, TheLoopReopensOnTheNewPortEvenAfterDisconnect) {
    runOnce();
    ASSERT_EQ(endpoint->getPort(), port);
    SendMessageA(mainHandle(), WM_COMMAND, MAKEWPARAM(disconnectItem->getId(), 0), 0);
    ASSERT_FALSE(endpoint->isConnected());

    const std::uint16_t newPort = static_cast<std::uint16_t>(port + 1);
    type(std::to_string(newPort));
    EXPECT_EQ(statusBar->getText(), "Disconnected");
    runOnce();
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(endpoint->getPort(), newPort);
    // The reopening by the loop refreshes neither the status nor the mark.
    EXPECT_EQ(statusBar->getText(), "Disconnected");
}

TEST_F(SettingsPageTest, AcceptedPortRefreshesTheConnectionText) {
    runOnce();
    const std::uint16_t newPort = static_cast<std::uint16_t>(port + 1);
    type(std::to_string(newPort));
    EXPECT_EQ(statusBar->getText(), "Connected on Port #" + std::to_string(newPort));
}

TEST_F(SettingsPageTest, APortThatCannotBeSavedIsUsedAndTheUserIsTold) {
    runOnce();
    const std::string file = readFile("vantrel.ini");
    blockWrites("vantrel.ini");
    const std::uint16_t newPort = static_cast<std::uint16_t>(port + 1);
    type(std::to_string(newPort));
    EXPECT_EQ(portEdit->getText(), std::to_string(newPort));
    EXPECT_EQ(settings->getPort(), newPort);
    EXPECT_EQ(readFile("vantrel.ini"), file);
    EXPECT_EQ(statusBar->getText(),
              "Port " + std::to_string(newPort) + " not saved: cannot write vantrel.ini");
    runOnce();
    EXPECT_EQ(endpoint->getPort(), newPort);

    // Once the file can be written, the next change saves and shows the connection again.
    allowWrites("vantrel.ini");
    type(std::to_string(port));
    EXPECT_EQ(readFile("vantrel.ini"), settingsFile(port));
    EXPECT_EQ(statusBar->getText(), "Connected on Port #" + std::to_string(port));
}

}  // namespace
