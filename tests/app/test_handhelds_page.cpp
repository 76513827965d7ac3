/*
 * Feeds reports straight into handleDatagram, without a socket, and checks what the Handhelds page
 * makes of them: the list of senders, the picture of held buttons, the line with this PC's
 * addresses and the phone page's row with its QR code. Row 3 of the category list shows the page;
 * rows 0 and 1 lead away from it. A change of the web port takes a loop step to start or stop the
 * server and then refreshHandheldsPage to bring texts and layout in line, in that order. The
 * picture instead follows the reports directly while the page is visible.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/handhelds_page.h"
#include "app/log_page.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "core/web_link.h"
#include "gui/event.h"
#include "tests/app/app_fixture.h"
#include "tests/net/free_port.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

using HandheldsPageTest = AppTest;

// The first part of the address is the highest byte: 0x7F, 0, 0, 1 is 127.0.0.1.
constexpr std::uint32_t loopback = 0x7F000001;
// Indexes into the picture's keys and buttonRect, unlike the ButtonMask bits that a report
// carries.
constexpr std::size_t aButton = 4;
constexpr std::size_t bButton = 5;
constexpr std::size_t upButton = 0;

// Nothing of the handheld reaches this desktop: its buttons press joystick buttons (there is no
// joystick driver) and its touch screen has a mode that does nothing.
void quietProfile(std::uint8_t number) {
    auto client = std::make_unique<Client>();
    client->setSlot(Slot::mouse, 3);
    for (std::size_t slot = Slot::firstButton; slot < Slot::firstButton + Slot::buttonCount;
         ++slot) {
        // The button at index n gets joystick code 256 + n, so A at index 4 gets 260, the value
        // the last test looks up.
        client->setSlot(slot, static_cast<std::uint16_t>(256 + slot - Slot::firstButton));
    }
    clientTable[number] = std::move(client);
}

class NoReplies final : public ReplySender {
public:
    void send(const Sender&, const std::uint8_t*, int) override {}
};

// Builds the eleven bytes of a report by hand, the button mask low byte first: 0x0102 goes out as
// 0x02, 0x01. gtest allows one stdout capture at a time, so callers must not have one open.
void hear(const Sender& sender, std::uint8_t profile, std::uint16_t buttons, std::uint8_t x = 0,
          std::uint8_t y = 0) {
    NoReplies replies;
    testing::internal::CaptureStdout();
    handleDatagram(DatagramBytes{0x30, profile, static_cast<std::uint8_t>(buttons & 0xFF),
                                 static_cast<std::uint8_t>(buttons >> 8), 0, 0, 0, 0, 0, x, y},
                   sender, replies);
    testing::internal::GetCapturedStdout();
}

void showPage(int row) {
    testing::internal::CaptureStdout();
    categoryList->setSelection(row);
    // Handles what the selection left in the message queue, so the page is settled when the caller
    // looks at it.
    pumpAll();
    testing::internal::GetCapturedStdout();
}

// Paints into a bitmap in memory and reads the centre of the button's rectangle, so the result
// does not depend on what covers the window.
COLORREF pixelAt(const HandheldPicture& picture, std::size_t button) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and one made
    // to match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 460, 168);
    HGDIOBJ old = SelectObject(memory, bitmap);
    picture.paint(memory);
    const RECT place = HandheldPicture::buttonRect(button);
    const COLORREF colour =
        GetPixel(memory, (place.left + place.right) / 2, (place.top + place.bottom) / 2);
    // The bitmap must be deselected before DeleteObject can delete it, and the pixel read before
    // that.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST(HandheldsTexts, AddressesAsTheUserTypesThem) {
    const struct {
        std::vector<std::uint32_t> addresses;
        std::uint16_t port;
        const char* listening;
        const char* tip;
    } cases[] = {
        {{0xC0A80114, loopback},
         9501,
         "This PC: 192.168.1.20 port 9501, 127.0.0.1 port 9501",
         "Vantrel - 192.168.1.20 port 9501"},
        {{loopback}, 65534, "This PC: 127.0.0.1 port 65534", "Vantrel - 127.0.0.1 port 65534"},
        {{}, 9501, "This PC: no network; port 9501", "Vantrel - port 9501"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listeningText(c.addresses, c.port), c.listening);
        EXPECT_EQ(trayTipText(c.addresses, c.port), c.tip);
    }
    // The longest address and port still fit the tray's 63 characters whole.
    EXPECT_EQ(trayTipText({0xFFFFFFFF}, 65535), "Vantrel - 255.255.255.255 port 65535");
}

TEST_F(HandheldsPageTest, FourthCategoryShowsThisPcAndTheSendersHeard) {
    EXPECT_EQ(categoryList->getItemText(3, 0), "Handhelds");
    EXPECT_FALSE(isVisible(sendersListView->getWindowHandle()));
    quietProfile(3);
    hear(Sender{loopback, 5000}, 3, 0);
    testing::internal::CaptureStderr();
    // 0xCB007105 is 203.0.113.5. Its report is refused, yet the sender still gets a row, with the
    // number of refusals in brackets.
    hear(Sender{0xCB007105, 6000}, 9, 0x0001);
    testing::internal::GetCapturedStderr();
    hear(Sender{loopback, 5000, SenderLink::webSocket}, 4, 0);  // not the handheld on 5000
    // rfind from position 0 can match just at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(logListView->getItemText(3, 0).rfind("Refused 203.0.113.5 port 6000: ", 0), 0u)
        << "not in the log list";

    showPage(3);
    EXPECT_TRUE(isVisible(sendersListView->getWindowHandle()));
    EXPECT_TRUE(isVisible(handheldPicture->getWindowHandle()));
    const std::string listening = listeningLabel->getText();
    EXPECT_NE(listening.find("127.0.0.1 port " + std::to_string(port)), std::string::npos)
        << listening;
    const std::vector<std::string> first = {"127.0.0.1", "5000", "3", "0"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(sendersListView->getItemText(0, column), first[column]) << column;
    }
    EXPECT_EQ(sendersListView->getItemText(0, 5), "allowed");
    EXPECT_EQ(sendersListView->getItemText(1, 0), "203.0.113.5");
    EXPECT_EQ(sendersListView->getItemText(1, 2), "9");
    EXPECT_EQ(sendersListView->getItemText(1, 5), "refused (1)");
    EXPECT_EQ(sendersListView->getItemText(2, 0), "127.0.0.1 browser");
    EXPECT_EQ(sendersListView->getItemText(2, 1), "5000");
    EXPECT_EQ(sendersListView->getItemText(2, 2), "4");
    EXPECT_EQ(std::string(trayIcon->getIconData().szTip).rfind("Vantrel - ", 0), 0u);
    EXPECT_NE(std::string(trayIcon->getIconData().szTip).find(" port " + std::to_string(port)),
              std::string::npos);

    showPage(0);
    EXPECT_FALSE(isVisible(sendersListView->getWindowHandle()));
    EXPECT_TRUE(isVisible(profileListView->getWindowHandle()));
}

// The addresses are the machine's, so the label follows its text, which a refresh changes.
TEST_F(HandheldsPageTest, TheListeningLabelIsAsWideAsItsTextInTheWindowsFont) {
    RECT area{};
    GetClientRect(mainHandle(), &area);
    // Two port numbers four digits apart in length make two widths, so a label that kept its first
    // width would fail in the second round.
    for (const std::uint16_t shownPort : {std::uint16_t{8}, std::uint16_t{65534}}) {
        settings->setPort(shownPort);
        showPage(3);
        refreshHandheldsPage();
        const std::string text = listeningLabel->getText();
        ASSERT_NE(text.find(" port " + std::to_string(shownPort)), std::string::npos) << text;
        HWND label = listeningLabel->getWindowHandle();
        const RECT place = placeInWindow(label);
        EXPECT_EQ(place.left, 100);
        // Cut only at the window's edge.
        EXPECT_EQ(place.right, std::min<LONG>(place.left + textWidthIn(label, text), area.right))
            << text;
    }
}

// Once the loop has said that the port heard nothing, the line says what may drop its
// datagrams, on two more rows that the senders list gives up, until something is heard.
TEST_F(HandheldsPageTest, AQuietPortsLineNamesTheFirewallCommands) {
    HWND list = sendersListView->getWindowHandle();
    HWND label = listeningLabel->getWindowHandle();
    // The steps build on one another, as quietPort remembers. Times are passed in as milliseconds,
    // so nothing waits. Two more rows of 16 raise the label from 16 to 48 and the list's top by
    // the same 32, from 30 to 62, while its bottom stays at 114.
    const struct {
        const char* what;
        bool heard;
        std::int64_t at;
        bool advice;
        LONG listTop;
        LONG labelHeight;
    } steps[] = {
        {"listening", false, 0, false, 30, 16},
        {"quiet for 30 s", false, 30000, true, 62, 48},
        {"heard", true, 31000, false, 30, 16},
    };
    showPage(3);
    for (const auto& step : steps) {
        quietPort.observe(static_cast<std::uint16_t>(port), step.heard, step.at);
        refreshHandheldsPage();
        const std::string text = listeningLabel->getText();
        const std::string advice = "\nNothing heard for 30 s. A firewall may drop UDP on port " +
                                   std::to_string(port) + ": sudo ufw allow " +
                                   std::to_string(port) + "/udp (ufw) or sudo firewall-cmd";
        EXPECT_EQ(text.find(advice) != std::string::npos, step.advice) << step.what << ": " << text;
        EXPECT_EQ(text.rfind("This PC: ", 0), 0u) << step.what;
        EXPECT_EQ(placeInWindow(list).top, step.listTop) << step.what;
        EXPECT_EQ(placeInWindow(list).bottom, 114) << step.what;
        EXPECT_EQ(placeInWindow(label).bottom - placeInWindow(label).top, step.labelHeight)
            << step.what;
    }
}

// Measures the whole window with its frame, so the result is not comparable with the client
// positions from placeInWindow.
int windowHeight() {
    RECT outer{};
    GetWindowRect(mainWindow.getWindowHandle(), &outer);
    return outer.bottom - outer.top;
}

// The phone page's row takes a row from the senders list while the web server listens, and
// its QR code a place under the picture in a window grown for it.
TEST_F(HandheldsPageTest, WhileTheWebServerListensThePageShowsItsAddressAndANewCodeButton) {
    showPage(3);
    HWND list = sendersListView->getWindowHandle();
    HWND code = phonePageCode->getWindowHandle();
    EXPECT_FALSE(isVisible(phonePageLabel->getWindowHandle()));
    EXPECT_FALSE(isVisible(newCodeButton->getWindowHandle()));
    EXPECT_FALSE(isVisible(code));
    EXPECT_EQ(placeInWindow(list).top, 30);
    EXPECT_EQ(windowHeight(), 360);
    // TCP's ports are not UDP's: the fixture's free UDP port number serves the web server.
    settings->setWebPort(static_cast<std::uint16_t>(port));
    testing::internal::CaptureStdout();
    runOnce();
    refreshHandheldsPage();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(isVisible(phonePageLabel->getWindowHandle()));
    EXPECT_TRUE(isVisible(newCodeButton->getWindowHandle()));
    EXPECT_EQ(newCodeButton->getText(), "New code");
    const std::string old = webLink.pairingCode();
    const std::string shown = phonePageLabel->getText();
    EXPECT_EQ(shown.rfind("Phone page: http://", 0), 0u) << shown;
    EXPECT_NE(shown.find(":" + std::to_string(port) + "/#" + old), std::string::npos) << shown;
    // The new row takes 22 pixels off the list's top, 30 to 52; the bottom stays.
    EXPECT_EQ(placeInWindow(list).top, 52);
    EXPECT_EQ(placeInWindow(list).bottom, 114);
    EXPECT_TRUE(isVisible(code));
    EXPECT_EQ(phonePageCode->shownText(), shown.substr(std::string("Phone page: ").size()));
    EXPECT_EQ(phonePageCode->symbol().version, 3);
    EXPECT_EQ(placeInWindow(code).top, 292);
    EXPECT_EQ(placeInWindow(code).bottom, 462);
    // The window has grown by 176, from 360, and the category list's bottom moves by as much, from
    // 293 to 469.
    EXPECT_EQ(windowHeight(), 536);
    RECT client{};
    GetClientRect(mainWindow.getWindowHandle(), &client);
    EXPECT_LE(placeInWindow(code).bottom, placeInWindow(statusBar->getWindowHandle()).top);
    EXPECT_EQ(placeInWindow(statusBar->getWindowHandle()).bottom, client.bottom);
    EXPECT_EQ(placeInWindow(categoryList->getWindowHandle()).bottom, 469);

    testing::internal::CaptureStdout();
    // Calls the button's handler directly. No refresh follows, so the handler itself has to update
    // both the label and the QR code.
    newCodeButtonFunction(nullptr, 0, 0, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(webLink.pairingCode(), old);
    EXPECT_NE(phonePageLabel->getText().find("/#" + webLink.pairingCode()), std::string::npos);
    EXPECT_TRUE(phonePageCode->shownText().ends_with("/#" + webLink.pairingCode()));

    // Another port: the code follows at the page's next refresh.
    const std::uint16_t moved = freePort();
    settings->setWebPort(moved);
    testing::internal::CaptureStdout();
    runOnce();
    refreshHandheldsPage();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(phonePageCode->shownText().ends_with(":" + std::to_string(moved) + "/#" +
                                                     webLink.pairingCode()))
        << phonePageCode->shownText();

    // Another page gives the window its own height back, and the Handhelds page takes it again.
    showPage(0);
    EXPECT_FALSE(isVisible(code));
    EXPECT_EQ(windowHeight(), 360);
    EXPECT_EQ(placeInWindow(categoryList->getWindowHandle()).bottom, 293);
    showPage(3);
    EXPECT_TRUE(isVisible(code));
    EXPECT_EQ(windowHeight(), 536);

    // Port 0 stops the web server; after the step and the refresh the layout has to be back at its
    // first measures.
    settings->setWebPort(0);
    runOnce();
    refreshHandheldsPage();
    EXPECT_FALSE(isVisible(phonePageLabel->getWindowHandle()));
    EXPECT_FALSE(isVisible(code));
    EXPECT_EQ(placeInWindow(list).top, 30);
    EXPECT_EQ(windowHeight(), 360);
}

// The picture follows the loop's changes while the page shows, and only then.
TEST_F(HandheldsPageTest, HeldButtonsAreLitAndLabelledWithTheirKeys) {
    quietProfile(3);
    const Sender handheld{loopback, 5000};
    hear(handheld, 3, 0);
    showPage(3);
    // The report came while another page showed, so opening the page has to load the latest state
    // into the picture.
    EXPECT_TRUE(handheldPicture->shown().present);
    EXPECT_EQ(handheldPicture->shown().keys[aButton], 260);  // JOY_4 on A

    hear(handheld, 3, ButtonMask::a | ButtonMask::up | ButtonMask::touch, 128, 96);
    EXPECT_EQ(handheldPicture->shown().buttons, ButtonMask::a | ButtonMask::up | ButtonMask::touch);
    EXPECT_EQ(handheldPicture->shown().touchX, 128);
    EXPECT_EQ(pixelAt(*handheldPicture, aButton), HandheldPicture::litColour);
    EXPECT_EQ(pixelAt(*handheldPicture, upButton), HandheldPicture::litColour);
    EXPECT_EQ(pixelAt(*handheldPicture, bButton), HandheldPicture::unlitColour);

    showPage(1);
    hear(handheld, 3, ButtonMask::b);
    EXPECT_EQ(handheldPicture->shown().buttons, ButtonMask::a | ButtonMask::up | ButtonMask::touch)
        << "redrawn while hidden";
    showPage(3);
    // Showing the page again picks up the report it missed: A goes dark and B lights up.
    EXPECT_EQ(handheldPicture->shown().buttons, ButtonMask::b);
    EXPECT_EQ(pixelAt(*handheldPicture, aButton), HandheldPicture::unlitColour);
    EXPECT_EQ(pixelAt(*handheldPicture, bButton), HandheldPicture::litColour);
}

}  // namespace
