// commctrl.h needs the types of windows.h.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "gui/common_controls.h"

namespace {

// The program's own start, in a process that has not loaded comctl32 yet (the toolkit
// fixture loads it itself, so this suite does without).
TEST(CommonControlsTest, LoadsComctl32AndRegistersTheListViewAndStatusBarClasses) {
    ASSERT_TRUE(VTR::GUI::loadCommonControls());
    EXPECT_NE(GetModuleHandleA("comctl32.dll"), nullptr);
    for (const char* className : {"SysListView32", "msctls_statusbar32"}) {
        SCOPED_TRACE(className);
        HWND control = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(control, nullptr);
        DestroyWindow(control);
    }
}

}  // namespace
