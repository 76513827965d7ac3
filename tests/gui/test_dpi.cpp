#include "gui/dpi.h"

#include <string>

#include "gui/button.h"
#include "gui/event.h"
#include "gui/label.h"
#include "gui/status_bar.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using DpiTest = ToolkitTest;

std::string describe(const RECT& place) {
    return std::to_string(place.left) + "," + std::to_string(place.top) + " " +
           std::to_string(place.right - place.left) + "x" +
           std::to_string(place.bottom - place.top);
}

RECT placeInParent(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

HFONT fontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
}

TEST_F(DpiTest, LengthsScaleToTheNearestPixel) {
    const struct {
        int dpi;
        int length;
        int pixels;
    } cases[] = {
        {96, 25, 25},  {144, 25, 38}, {144, 283, 425}, {144, 0, 0},  {144, -3, -5},
        {120, 10, 13}, {192, 25, 50}, {192, 283, 566}, {288, 7, 21},
    };
    const int windowDpi = currentDpi;
    for (const auto& c : cases) {
        currentDpi = c.dpi;
        EXPECT_EQ(scaled(c.length), c.pixels) << c.length << " at " << c.dpi;
    }
    currentDpi = 144;
    EXPECT_EQ(describe(scaled(RECT{380, 66, 400, 86})), "570,99 30x30");
    currentDpi = windowDpi;
}

TEST_F(DpiTest, TheWindowIsReadAtTheScreensDpiInThisSession) {
    // No monitor of its own under Wine: the window has the screen's DPI, which is the prefix's.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(dpiOf(mainHandle()), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(currentDpi, dpiOf(mainHandle()));
}

// The message puts the window where it was told, gives every control the new font and its
// place at the new DPI, then calls the handler with the DPI; the old font is deleted.
TEST_F(DpiTest, ADpiChangeMovesTheWindowAndItsControlsAndCallsTheHandler) {
    ASSERT_EQ(currentDpi, 96) << "the session is not at 96 dpi";
    Button button("Apply", 390, 268, 80, 25);
    StatusBar bar("Ready", 0, 0, 120, 120);
    ASSERT_TRUE(window->append(&button));
    ASSERT_TRUE(window->append(&bar));
    const HFONT before = fontOf(button.getWindowHandle());
    const RECT barBefore = placeInParent(bar.getWindowHandle());
    dpiChangeFunction = recordFunction;

    RECT suggested{40, 30, 40 + 900, 30 + 600};
    SendMessageA(mainHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));

    EXPECT_EQ(currentDpi, 144);
    RECT outer{};
    GetWindowRect(mainHandle(), &outer);
    EXPECT_EQ(describe(outer), "40,30 900x600");
    EXPECT_EQ(describe(placeInParent(button.getWindowHandle())), "585,402 120x38");
    EXPECT_EQ(button.getLeft(), 585);
    EXPECT_EQ(button.getRight(), 705);
    const HFONT after = fontOf(button.getWindowHandle());
    EXPECT_NE(after, before);
    EXPECT_EQ(GetObjectType(before), 0u) << "the old font is left behind";
    EXPECT_EQ(fontOf(bar.getWindowHandle()), after);
    LOGFONTA newFont{};
    GetObjectA(after, sizeof newFont, &newFont);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    EXPECT_EQ(newFont.lfHeight, MulDiv(metrics.lfMessageFont.lfHeight, 3, 2));
    // The bar lies along the bottom of the new client area, with a height for the new font.
    RECT client{};
    GetClientRect(mainHandle(), &client);
    const RECT barAfter = placeInParent(bar.getWindowHandle());
    EXPECT_EQ(barAfter.bottom, client.bottom);
    EXPECT_EQ(barAfter.right - barAfter.left, client.right);
    EXPECT_GT(barAfter.bottom - barAfter.top, barBefore.bottom - barBefore.top);

    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].message, static_cast<UINT>(WM_DPICHANGED));
    EXPECT_EQ(functionCalls[0].wParam, 144u);

    // A later place is given at 96 dpi too.
    button.setBounds(10, 20, 30, 40);
    EXPECT_EQ(describe(placeInParent(button.getWindowHandle())), "15,30 45x60");
}

}  // namespace
