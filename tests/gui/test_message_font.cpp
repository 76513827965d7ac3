#include <cstring>

#include "gui/dpi.h"
#include "gui/message_font.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using MessageFontTest = ToolkitTest;

TEST_F(MessageFontTest, GivesEveryWindowTheOneMessageFontUntilItIsReleased) {
    HWND first = CreateWindowExA(0, "BUTTON", "a", WS_CHILD, 0, 0, 10, 10, mainHandle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND second = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, mainHandle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    applyMessageFont(first);
    applyMessageFont(second);
    auto font = [](HWND control) {
        return reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    };
    ASSERT_NE(font(first), nullptr);
    EXPECT_EQ(font(first), font(second));
    EXPECT_EQ(font(first), messageFont());

    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTA given{};
    ASSERT_NE(GetObjectA(font(first), sizeof given, &given), 0);
    EXPECT_STREQ(given.lfFaceName, metrics.lfMessageFont.lfFaceName);
    EXPECT_EQ(given.lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_EQ(given.lfWeight, metrics.lfMessageFont.lfWeight);

    // Released once nothing uses it: the font object is gone, and the next window gets a new
    // one.
    const HFONT released = font(first);
    DestroyWindow(first);
    DestroyWindow(second);
    releaseMessageFont();
    EXPECT_EQ(GetObjectType(released), 0u);
    HWND third = CreateWindowExA(0, "BUTTON", "c", WS_CHILD, 0, 0, 10, 10, mainHandle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    applyMessageFont(third);
    EXPECT_NE(GetObjectType(font(third)), 0u);
}

// The system gives the font at the screen's DPI; a window at another DPI gets it scaled, and
// a font handed over stays alive for its new owner while the next use makes a fresh one.
TEST_F(MessageFontTest, IsMadeForTheWindowsDpiAndCanBeHandedOver) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const int screenHeight = metrics.lfMessageFont.lfHeight;
    const int windowDpi = currentDpi;
    ASSERT_EQ(windowDpi, 96) << "the session is not at 96 dpi";
    auto heightOf = [](HFONT font) {
        LOGFONTA description{};
        GetObjectA(font, sizeof description, &description);
        return description.lfHeight;
    };
    releaseMessageFont();
    currentDpi = 192;
    const HFONT large = messageFont();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heightOf(large), 2 * screenHeight);
    EXPECT_EQ(detachMessageFont(), large);
    EXPECT_NE(GetObjectType(large), 0u);
    currentDpi = windowDpi;
    EXPECT_NE(messageFont(), large);
    EXPECT_EQ(heightOf(messageFont()), screenHeight);
    DeleteObject(large);
}

}  // namespace
