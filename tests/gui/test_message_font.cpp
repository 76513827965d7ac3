#include <cstring>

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

}  // namespace
