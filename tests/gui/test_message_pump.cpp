#include "gui/button.h"
#include "gui/message_pump.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using MessagePumpTest = ToolkitTest;

TEST_F(MessagePumpTest, DispatchesAtMostOneMessagePerCall) {
    Button button("Go", 10, 10, 80, 24);
    ASSERT_TRUE(window->append(&button, recordFunction));
    const WPARAM click = MAKEWPARAM(button.getId(), BN_CLICKED);
    PostMessageA(mainHandle(), WM_COMMAND, click, 0);
    PostMessageA(mainHandle(), WM_COMMAND, click, 0);

    EXPECT_EQ(pumpMessage(), 1);
    EXPECT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(pumpMessage(), 1);
    EXPECT_EQ(functionCalls.size(), 2u);
    EXPECT_EQ(pumpMessage(), 1);  // nothing waiting
    EXPECT_EQ(functionCalls.size(), 2u);
}

int charsSeen = 0;
LRESULT CALLBACK countChars(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 'a') {
        ++charsSeen;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(MessagePumpTest, TranslatesKeysIntoCharacters) {
    // A posted key press only becomes WM_CHAR through TranslateMessage.
    charsSeen = 0;
    HWND target = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, mainHandle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countChars));
    PostMessageA(target, WM_KEYDOWN, 'A', 1);
    pumpAll();
    EXPECT_EQ(charsSeen, 1);
}

TEST(MessagePumpQuitTest, QuitMessageGetsNoSpecialTreatment) {
    PostQuitMessage(0);
    EXPECT_EQ(pumpMessage(), 1);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
}

}  // namespace
