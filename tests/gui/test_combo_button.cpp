#include "gui/combo_button.h"
#include "gui/event.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using ComboButtonTest = ToolkitTest;

LRESULT nativeSelection(const ComboButton& combo) {
    return SendMessageA(combo.getWindowHandle(), CB_GETCURSEL, 0, 0);
}

TEST_F(ComboButtonTest, CreatesADropDownListWithoutText) {
    ComboButton combo(100, 15, 150, 200);
    ASSERT_TRUE(window->append(&combo));
    expectCreation(combo.getWindowHandle(), {"COMBOBOX", WS_EX_CLIENTEDGE, 0x50210203, "", 100, 15,
                                             150, 200, mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(combo.getWindowHandle());
    EXPECT_EQ(native.className, "ComboBox");
    EXPECT_EQ(native.controlId, combo.getId());
    EXPECT_TRUE(native.hasFont);
}

TEST_F(ComboButtonTest, FirstAppendSelectsAndLaterOnesReturnTheirIndex) {
    ComboButton combo(0, 0, 150, 200);
    ASSERT_TRUE(window->append(&combo, recordFunction));
    EXPECT_EQ(combo.getSelection(), 0);  // empty: nothing selected reads as 0
    EXPECT_EQ(nativeSelection(combo), CB_ERR);
    EXPECT_EQ(combo.append("Profile #0"), 0);
    EXPECT_EQ(nativeSelection(combo), 0);
    EXPECT_EQ(combo.append("Profile #1"), 1);
    EXPECT_EQ(combo.append("Profile #2"), 2);
    EXPECT_EQ(nativeSelection(combo), 0);
    char entry[32] = {};
    SendMessageA(combo.getWindowHandle(), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ(entry, "Profile #2");  // unsorted: kept in the order added
    combo.setSelection(2);
    EXPECT_EQ(combo.getSelection(), 2);
    combo.setSelection(-1);
    EXPECT_EQ(combo.getSelection(), 0);
    pumpAll();
    EXPECT_TRUE(functionCalls.empty());
}

// The user picks another entry with the keyboard; the list reports CBN_SELCHANGE.
TEST_F(ComboButtonTest, ChoosingAnotherEntryReachesTheHandlerUnlessSuppressed) {
    ComboButton combo(0, 0, 150, 200);
    ASSERT_TRUE(window->append(&combo, recordFunction));
    for (const char* entry : {"Disabled", "Default", "Warnings"}) {
        combo.append(entry);
    }
    SetForegroundWindow(mainHandle());
    SetFocus(combo.getWindowHandle());
    ASSERT_EQ(GetFocus(), combo.getWindowHandle());

    typeKey(VK_DOWN);
    ASSERT_TRUE(pumpUntil([&] { return combo.getSelection() == 1; }));
    pumpAll();
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].wParam, MAKEWPARAM(combo.getId(), CBN_SELCHANGE));

    suppressEvents = true;
    typeKey(VK_DOWN);
    ASSERT_TRUE(pumpUntil([&] { return combo.getSelection() == 2; }));
    pumpAll();
    EXPECT_EQ(functionCalls.size(), 1u);
}

}  // namespace
