#include "gui/button.h"
#include "gui/event.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using ButtonTest = ToolkitTest;

TEST_F(ButtonTest, CreatesAPushButton) {
    Button button("Apply", 300, 270, 80, 24);
    ASSERT_TRUE(window->append(&button, recordFunction));
    expectCreation(button.getWindowHandle(), {"BUTTON", 0, 0x50000000, "Apply", 300, 270, 80, 24,
                                              mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(button.getWindowHandle());
    EXPECT_EQ(native.style, 0x50000000u);  // a push button: no BS_ type bits
    EXPECT_EQ(native.controlId, button.getId());
    EXPECT_EQ(native.text, "Apply");
    EXPECT_TRUE(native.hasFont);
}

// A click reaches the handler even while selection and edit changes are held back.
TEST_F(ButtonTest, ClickReachesTheHandlerWithItsId) {
    Button other("Other", 0, 0, 80, 24);
    Button button("Apply", 0, 30, 80, 24);
    ASSERT_TRUE(window->append(&other, voidFunction));
    ASSERT_TRUE(window->append(&button, recordFunction));
    for (bool suppressed : {false, true}) {
        functionCalls.clear();
        suppressEvents = suppressed;
        SendMessageA(button.getWindowHandle(), BM_CLICK, 0, 0);
        pumpAll();
        ASSERT_EQ(functionCalls.size(), 1u) << "suppressed " << suppressed;
        EXPECT_EQ(functionCalls[0].window, mainHandle());
        EXPECT_EQ(functionCalls[0].message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(functionCalls[0].wParam, MAKEWPARAM(button.getId(), BN_CLICKED));
        EXPECT_EQ(functionCalls[0].lParam, reinterpret_cast<LPARAM>(button.getWindowHandle()));
    }
}

}  // namespace
