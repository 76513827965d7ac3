#include <algorithm>
#include <cstring>

#include "gui/event.h"
#include "gui/label.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using LabelTest = ToolkitTest;

TEST_F(LabelTest, CreatesAVisibleStaticWithItsTextPlaceIdAndFont) {
    Label label("Port", 100, 15, 40, 16);
    ASSERT_TRUE(window->append(&label));
    expectCreation(label.getWindowHandle(), {"STATIC", 0, 0x50000000, "Port", 100, 15, 40, 16,
                                             mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(label.getWindowHandle());
    EXPECT_EQ(native.className, "Static");
    EXPECT_EQ(native.controlId, label.getId());
    EXPECT_EQ(native.parent, mainHandle());
    EXPECT_EQ(native.place.left, 100);
    EXPECT_EQ(native.place.top, 15);
    EXPECT_EQ(native.place.right, 140);
    EXPECT_EQ(native.place.bottom, 31);
    EXPECT_EQ(native.text, "Port");
    EXPECT_TRUE(native.hasFont);
    EXPECT_EQ(label.getParent(), window.get());
    EXPECT_EQ(label.getParentHandle(), window->getHandle());
}

TEST_F(LabelTest, TextRoundTripsThroughTheNativeControl) {
    Label label("before", 0, 0, 100, 16);
    ASSERT_TRUE(window->append(&label));
    EXPECT_EQ(label.getText(), "before");
    EXPECT_TRUE(label.setText("after"));
    EXPECT_EQ(nativeControl(label.getWindowHandle()).text, "after");
    EXPECT_FALSE(suppressEvents);  // cleared again, not restored
    SetWindowTextA(label.getWindowHandle(), "changed natively");
    EXPECT_EQ(label.getText(), "changed natively");
    EXPECT_EQ(label.getText(), "changed natively");
    EXPECT_TRUE(label.setText(""));
    EXPECT_EQ(label.getText(), "");
}

TEST_F(LabelTest, ShowEnableAndStyleActOnTheNativeControl) {
    Label label("x", 0, 0, 10, 10);
    ASSERT_TRUE(window->append(&label));
    HWND handle = label.getWindowHandle();
    label.show(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(handle));
    label.show(SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(handle));
    label.setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(handle));
    label.setEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(handle));
    label.setStyle(label.getStyle() | ES_NUMBER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE)), 0x50002000u);
    EXPECT_EQ(label.getStyle(), 0x50002000u);
}

TEST_F(LabelTest, UncreatedLabelIsLeftAlone) {
    Label label("never created", 0, 0, 10, 10);
    label.show(SW_SHOW);
    EXPECT_EQ(label.getHandle(), nullptr);
    EXPECT_EQ(label.getText(), "");
    EXPECT_FALSE(label.setText("x"));
    EXPECT_EQ(label.getParentHandle(), nullptr);
}

TEST_F(LabelTest, SetActivateFunctionReplacesOnlyTheActivationHandler) {
    Label label("x", 0, 0, 10, 10);
    ASSERT_TRUE(window->append(&label, recordFunction));
    label.setActivateFunction(recordActivate);
    EXPECT_EQ(eventTable[label.getId()].function, recordFunction);
    EXPECT_EQ(eventTable[label.getId()].activateFunction, recordActivate);
    EXPECT_EQ(eventTable[label.getId()].object, &label);
}

TEST_F(LabelTest, AControlWindowsRefusesIsReportedAndNotRegistered) {
    // A child control needs a parent window; an object that has none gets refused.
    Object noWindow(0, 0, 0, 0);
    Label label("lost", 0, 0, 10, 10);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(label.create(&noWindow));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cannot create the STATIC control \"lost\": Windows error 1406\n");
    EXPECT_EQ(label.getHandle(), nullptr);
}

TEST_F(LabelTest, FitToTextSizesToTheCaptionInsideTheParent) {
    struct Case {
        const char* text;
        int x;
        int leftmost;
        int expectedLeft;  // -1: the text's extent before the right edge
    };
    RECT area{};
    GetClientRect(mainHandle(), &area);
    const char* tooLong =
        "A caption far too long to fit in the window beside the others, however wide it is";
    const Case cases[] = {
        {"Port", 100, -1, 100},
        {"Touchpad (Relative)", 100, 50, 100},
        {"Double tap click", 470, -1, 470},
        {tooLong, 300, -1, 300},
        // Allowed to move left: as far as it must, or as far as it may.
        {"Double tap click", 560, 400, -1},
        {tooLong, 300, 250, 250},
    };
    for (const Case& c : cases) {
        Label label(c.text, c.x, 10, 5, 16);
        ASSERT_TRUE(window->append(&label));
        label.fitToText(c.leftmost);
        HDC context = GetDC(label.getWindowHandle());
        SelectObject(context, reinterpret_cast<HFONT>(
                                  SendMessageA(label.getWindowHandle(), WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32A(context, c.text, static_cast<int>(strlen(c.text)), &extent);
        ReleaseDC(label.getWindowHandle(), context);
        const NativeControl native = nativeControl(label.getWindowHandle());
        const int left = c.expectedLeft >= 0 ? c.expectedLeft : area.right - extent.cx;
        EXPECT_EQ(native.place.left, left) << c.text;
        EXPECT_EQ(native.place.top, 10) << c.text;
        EXPECT_EQ(native.place.bottom, 26) << c.text;
        EXPECT_EQ(native.place.right, std::min(left + extent.cx, area.right)) << c.text;
    }
}

}  // namespace
