#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/handheld_picture.h"
#include "app/handhelds_page.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/settings_page.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "gui/dpi.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

using WindowDpiTest = AppTest;

// The DPI the session was started with (ctest sets it for the sessions it starts at 144 and
// 192); 96 in the shared one.
int sessionDpi() {
    const char* value = std::getenv("VTR_TEST_DPI");
    return value == nullptr ? 96 : std::atoi(value);
}

struct Box {
    int x;
    int y;
    int width;
    int height;
    friend bool operator==(const Box&, const Box&) = default;
};

std::string describe(const Box& box) {
    return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
           "x" + std::to_string(box.height);
}

Box boxOf(const RECT& place) {
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// The places at one DPI of the controls whose size the page fixes (not those fitted to text),
// in the window's client coordinates, and the outer size of the window.
struct Layout {
    int dpi;
    Box window;
    Box categories;
    Box keyList;
    Box apply;
    Box revert;
    Box portField;
    Box picture;
    RECT aButton;
    int topRowLeft;
    std::vector<int> senderColumns;
};

const Layout layouts[] = {
    {96,
     {0, 0, 580, 360},
     {10, 10, 80, 283},
     {100, 60, 450, 200},
     {390, 268, 80, 25},
     {480, 268, 80, 25},
     {130, 10, 430, 25},
     {100, 118, 460, 168},
     {380, 66, 400, 86},
     100,
     {115, 50, 50, 70, 75, 80}},
    {144,
     {0, 0, 870, 540},
     {15, 15, 120, 425},
     {150, 90, 675, 300},
     {585, 402, 120, 38},
     {720, 402, 120, 38},
     {195, 15, 645, 38},
     {150, 177, 690, 252},
     {570, 99, 600, 129},
     150,
     {173, 75, 75, 105, 113, 120}},
    {192,
     {0, 0, 1160, 720},
     {20, 20, 160, 566},
     {200, 120, 900, 400},
     {780, 536, 160, 50},
     {960, 536, 160, 50},
     {260, 20, 860, 50},
     {200, 236, 920, 336},
     {760, 132, 800, 172},
     200,
     {230, 100, 100, 140, 150, 160}},
};

const Layout& layoutAt(int dpi) {
    for (const Layout& layout : layouts) {
        if (layout.dpi == dpi) {
            return layout;
        }
    }
    ADD_FAILURE() << "no layout for " << dpi << " dpi";
    return layouts[0];
}

int fontHeight(HWND control) {
    LOGFONTA description{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof description,
               &description);
    return description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
}

int columnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void expectBox(HWND control, const Box& expected, const char* name) {
    EXPECT_EQ(describe(boxOf(placeInWindow(control))), describe(expected)) << name;
}

// What Windows suggests on a DPI change: the client area scaled, with the frame that the
// window has at the new DPI (under Wine the frame keeps the system's DPI), at the same place.
RECT suggestedPlace(HWND window, int dpi) {
    RECT client{};
    GetClientRect(window, &client);
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT place{0, 0, MulDiv(client.right, dpi, GUI::currentDpi),
               MulDiv(client.bottom, dpi, GUI::currentDpi)};
    AdjustWindowRectEx(&place, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    OffsetRect(&place, outer.left - place.left, outer.top - place.top);
    return place;
}

// The controls of the size the page fixes sit where the layout says; the texts fit their
// controls, and nothing lies beyond the window's edge or under the status bar.
void expectLayout(HWND window, const Layout& expected) {
    SCOPED_TRACE(std::to_string(expected.dpi) + " dpi");
    expectBox(categoryList->getWindowHandle(), expected.categories, "categories");
    expectBox(profileListView->getWindowHandle(), expected.keyList, "key list");
    expectBox(applyButton->getWindowHandle(), expected.apply, "Apply");
    expectBox(revertButton->getWindowHandle(), expected.revert, "Revert");
    expectBox(portEdit->getWindowHandle(), expected.portField, "port field");
    expectBox(handheldPicture->getWindowHandle(), expected.picture, "picture");
    const RECT aButton = HandheldPicture::buttonRect(4);
    EXPECT_EQ(describe(boxOf(aButton)), describe(boxOf(expected.aButton)));
    EXPECT_EQ(placeInWindow(profileRadioButton1->getWindowHandle()).left, expected.topRowLeft);
    for (int column = 0; column < static_cast<int>(expected.senderColumns.size()); ++column) {
        EXPECT_EQ(columnWidth(sendersListView->getWindowHandle(), column),
                  expected.senderColumns[static_cast<std::size_t>(column)])
            << "senders column " << column;
    }

    RECT client{};
    GetClientRect(window, &client);
    const RECT bar = placeInWindow(statusBar->getWindowHandle());
    EXPECT_EQ(bar.bottom, client.bottom);
    EXPECT_EQ(bar.right - bar.left, client.right);
    struct Caption {
        const GUI::Label* control;
        const char* text;
    };
    const Caption captions[] = {
        {profileRadioButton1, "Touchpad (Relative)"},
        {profileRadioButton2, "Touchpad (Absolute)"},
        {profileRadioButton3, "Touch Buttons"},
        {checkButton1, "Double tap click"},
        {applyButton, "Apply"},
        {revertButton, "Revert"},
        {portLabel, "Port"},
    };
    for (const Caption& caption : captions) {
        HWND control = caption.control->getWindowHandle();
        const RECT place = placeInWindow(control);
        EXPECT_GE(place.right - place.left, textWidthIn(control, caption.text)) << caption.text;
        EXPECT_LE(place.right, client.right) << caption.text;
        EXPECT_LE(place.bottom, bar.top) << caption.text;
    }
    // The category names and the key list's columns are as wide as their texts.
    for (const char* category : {"Profile", "Settings", "About", "Handhelds"}) {
        EXPECT_LE(textWidthIn(categoryList->getWindowHandle(), category),
                  columnWidth(categoryList->getWindowHandle(), 0))
            << category;
    }
    EXPECT_LE(textWidthIn(profileListView->getWindowHandle(), "Select"),
              columnWidth(profileListView->getWindowHandle(), 0));
    EXPECT_LE(textWidthIn(profileListView->getWindowHandle(), "KEY_RSHIFT"),
              columnWidth(profileListView->getWindowHandle(), 1));
}

TEST_F(WindowDpiTest, TheWindowIsLaidOutForTheDpiOfTheSession) {
    ASSERT_EQ(GUI::currentDpi, sessionDpi());
    const Layout& expected = layoutAt(sessionDpi());
    RECT outer{};
    GetWindowRect(mainHandle(), &outer);
    EXPECT_EQ(outer.right - outer.left, expected.window.width);
    EXPECT_EQ(outer.bottom - outer.top, expected.window.height);
    // The handhelds page fits its line when shown; everything else is placed at the build.
    showHandheldsPage(true);
    showHandheldsPage(false);
    expectLayout(mainHandle(), expected);
}

// The phone page's code under the picture: its place scales, its modules are whole pixels that
// grow with the DPI, and the window grows by its place.
TEST_F(WindowDpiTest, ThePhonePagesCodeGrowsWithTheDpiOfTheSession) {
    const struct {
        int dpi;
        int windowHeight;
        Box code;
        int module;
    } cases[] = {
        {96, 536, {100, 292, 460, 170}, 4},
        {144, 804, {150, 438, 690, 255}, 6},
        {192, 1072, {200, 584, 920, 340}, 8},
    };
    showHandheldsPage(true);
    // TCP's ports are not UDP's: the fixture's free UDP port number serves the web server.
    settings->setWebPort(static_cast<std::uint16_t>(port));
    testing::internal::CaptureStdout();
    runOnce();
    refreshHandheldsPage();
    testing::internal::GetCapturedStdout();
    for (const auto& c : cases) {
        if (c.dpi != sessionDpi()) {
            continue;
        }
        RECT outer{};
        GetWindowRect(mainHandle(), &outer);
        EXPECT_EQ(outer.bottom - outer.top, c.windowHeight);
        EXPECT_EQ(describe(boxOf(placeInWindow(phonePageCode->getWindowHandle()))),
                  describe(c.code));
        EXPECT_EQ(phonePageCode->modulePixels(), c.module);
    }
    settings->setWebPort(0);
    runOnce();
    showHandheldsPage(false);
}

// Each higher DPI of the table in turn, and back to the session's. Under Wine what the system
// measures (the frame, the check box, the status bar's least height) keeps the session's DPI,
// so a window at a lower DPI than that cannot be laid out as on Windows; nor can one that
// does not fit the screen, as the system keeps a window within it.
TEST_F(WindowDpiTest, ADpiChangeTakesTheSuggestedPlaceAndLaysTheWindowOutAgain) {
    const int startHeight = fontHeight(profileListView->getWindowHandle());
    std::vector<const Layout*> visits;
    for (const Layout& layout : layouts) {
        if (layout.dpi > sessionDpi() && layout.window.width < GetSystemMetrics(SM_CXSCREEN) &&
            layout.window.height < GetSystemMetrics(SM_CYSCREEN)) {
            visits.push_back(&layout);
        }
    }
    ASSERT_FALSE(visits.empty()) << "no higher DPI fits the screen";
    visits.push_back(&layoutAt(sessionDpi()));
    for (const Layout* visit : visits) {
        const Layout& expected = *visit;
        const int dpi = expected.dpi;
        SCOPED_TRACE("to " + std::to_string(dpi) + " dpi");
        RECT suggested = suggestedPlace(mainHandle(), dpi);
        testing::internal::CaptureStdout();
        SendMessageA(mainHandle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "windowDpiFunction()\n");
        pumpAll();
        RECT outer{};
        GetWindowRect(mainHandle(), &outer);
        EXPECT_EQ(describe(boxOf(outer)), describe(boxOf(suggested)));
        expectLayout(mainHandle(), expected);
        // Every control has the one new font, grown with the DPI.
        const int height = fontHeight(profileListView->getWindowHandle());
        EXPECT_NEAR(height, startHeight * dpi / sessionDpi(), 1);
        for (const GUI::Label* control :
             {static_cast<const GUI::Label*>(applyButton), static_cast<const GUI::Label*>(portEdit),
              static_cast<const GUI::Label*>(statusBar)}) {
            EXPECT_EQ(SendMessageA(control->getWindowHandle(), WM_GETFONT, 0, 0),
                      SendMessageA(profileListView->getWindowHandle(), WM_GETFONT, 0, 0));
        }
    }
}

// The line of a quiet port has fixed rows that wrap its advice; they scale, they are not fitted.
TEST_F(WindowDpiTest, AQuietPortsLineKeepsItsRowsThroughADpiChange) {
    showHandheldsPage(true);
    quietPort.observe(port, false, 0);
    quietPort.observe(port, false, 30000);
    refreshHandheldsPage();
    const struct {
        int dpi;
        Box line;
        Box senders;
    } targets[] = {
        {96, {100, 10, 460, 48}, {100, 62, 460, 52}},
        {144, {150, 15, 690, 72}, {150, 93, 690, 78}},
    };
    const auto& target = targets[sessionDpi() == 144 ? 0 : 1];
    RECT suggested = suggestedPlace(mainHandle(), target.dpi);
    testing::internal::CaptureStdout();
    SendMessageA(mainHandle(), WM_DPICHANGED, MAKEWPARAM(target.dpi, target.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(listeningLabel->getText().find("\nNothing heard for 30 s."), std::string::npos);
    EXPECT_EQ(describe(boxOf(placeInWindow(listeningLabel->getWindowHandle()))),
              describe(target.line));
    EXPECT_EQ(describe(boxOf(placeInWindow(sendersListView->getWindowHandle()))),
              describe(target.senders));
}

}  // namespace
