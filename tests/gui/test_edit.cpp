#include "gui/edit.h"

#include <vector>

#include "gui/event.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

class EditTest : public ToolkitTest {
protected:
    void focus(Edit& edit) {
        SetForegroundWindow(mainHandle());
        SetFocus(edit.getWindowHandle());
        ASSERT_EQ(GetFocus(), edit.getWindowHandle());
    }
};

TEST_F(EditTest, CreatesABorderedEditWithItsText) {
    Edit edit("9501", 130, 15, 60, 20);
    ASSERT_TRUE(window->append(&edit));
    expectCreation(edit.getWindowHandle(), {"EDIT", WS_EX_CLIENTEDGE, 0x50800000, "9501", 130, 15,
                                            60, 20, mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(edit.getWindowHandle());
    EXPECT_EQ(native.className, "Edit");
    EXPECT_EQ(native.controlId, edit.getId());
    EXPECT_EQ(native.text, "9501");
    EXPECT_TRUE(native.hasFont);
}

TEST_F(EditTest, SetTextRunsNoHandler) {
    Edit edit("", 0, 0, 100, 20);
    ASSERT_TRUE(window->append(&edit, recordFunction));
    EXPECT_TRUE(edit.setText("9502"));
    pumpAll();
    EXPECT_TRUE(functionCalls.empty());
    EXPECT_EQ(edit.getText(), "9502");
}

// Each typed character is one change, and each change reaches the handler once.
TEST_F(EditTest, TypingRunsTheHandlerOncePerChange) {
    Edit edit("", 0, 0, 100, 20);
    ASSERT_TRUE(window->append(&edit, recordFunction));
    focus(edit);
    typeText("95");
    ASSERT_TRUE(pumpUntil([&] { return functionCalls.size() >= 2; }));
    pumpAll();
    ASSERT_EQ(functionCalls.size(), 2u);
    for (const Call& call : functionCalls) {
        EXPECT_EQ(call.wParam, MAKEWPARAM(edit.getId(), EN_CHANGE));
        EXPECT_EQ(call.lParam, reinterpret_cast<LPARAM>(edit.getWindowHandle()));
    }
    EXPECT_EQ(edit.getText(), "95");
    EXPECT_EQ(nativeControl(edit.getWindowHandle()).text, "95");
}

TEST_F(EditTest, TypingWhileSuppressedRunsNothing) {
    Edit edit("", 0, 0, 100, 20);
    ASSERT_TRUE(window->append(&edit, recordFunction));
    focus(edit);
    suppressEvents = true;
    typeText("7");
    ASSERT_TRUE(pumpUntil([&] { return edit.getText() == "7"; }));
    pumpAll();
    EXPECT_TRUE(functionCalls.empty());
}

// What ended each entry, as the done function saw it.
std::vector<UINT> doneMessages;
void recordDone(HWND, UINT message, WPARAM, LPARAM) {
    doneMessages.push_back(message);
}

TEST_F(EditTest, EnterAndFocusLossEndAnEntryButTypingDoesNot) {
    Edit edit("", 0, 0, 100, 20);
    Edit other("", 0, 30, 100, 20);
    ASSERT_TRUE(window->append(&edit, recordFunction));
    ASSERT_TRUE(window->append(&other));
    edit.setDoneFunction(recordDone);
    doneMessages.clear();
    focus(edit);
    typeText("80");
    ASSERT_TRUE(pumpUntil([&] { return edit.getText() == "80"; }));
    EXPECT_TRUE(doneMessages.empty());
    typeKey(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return !doneMessages.empty(); }));
    pumpAll();
    // The Enter ends the entry and leaves the text as typed.
    EXPECT_EQ(edit.getText(), "80");
    SetFocus(other.getWindowHandle());
    pumpAll();
    EXPECT_EQ(doneMessages, (std::vector<UINT>{WM_KEYDOWN, WM_KILLFOCUS}));
    // The field's own handling goes on: each typed change reached the handler.
    EXPECT_EQ(functionCalls.size(), 2u);
}

}  // namespace
