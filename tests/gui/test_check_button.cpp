#include "gui/check_button.h"
#include "gui/radio_button.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using CheckButtonTest = ToolkitTest;

LRESULT checkState(const Label& button) {
    return SendMessageA(button.getWindowHandle(), BM_GETCHECK, 0, 0);
}

TEST_F(CheckButtonTest, CreatesAutomaticCheckBoxAndRadioButton) {
    CheckButton check("Double tap click", 10, 10, 150, 20);
    RadioButton radio("Touchpad", 10, 40, 150, 20);
    ASSERT_TRUE(window->append(&check));
    ASSERT_TRUE(window->append(&radio));
    expectCreation(check.getWindowHandle(), {"BUTTON", 0, 0x50000003, "Double tap click", 10, 10,
                                             150, 20, mainHandle(), 1, GetModuleHandleA(nullptr)});
    expectCreation(radio.getWindowHandle(), {"BUTTON", 0, 0x50000009, "Touchpad", 10, 40, 150, 20,
                                             mainHandle(), 2, GetModuleHandleA(nullptr)});
    EXPECT_EQ(nativeControl(check.getWindowHandle()).style, 0x50000003u);
    EXPECT_EQ(nativeControl(radio.getWindowHandle()).style, 0x50000009u);
    EXPECT_TRUE(nativeControl(check.getWindowHandle()).hasFont);
    EXPECT_TRUE(nativeControl(radio.getWindowHandle()).hasFont);
}

TEST_F(CheckButtonTest, SetCheckMarksWithoutRunningTheHandler) {
    CheckButton check("box", 10, 10, 150, 20);
    RadioButton radio("radio", 10, 40, 150, 20);
    ASSERT_TRUE(window->append(&check, recordFunction));
    ASSERT_TRUE(window->append(&radio, recordFunction));
    check.setCheck(true);
    radio.setCheck(true);
    pumpAll();
    EXPECT_EQ(checkState(check), BST_CHECKED);
    EXPECT_EQ(checkState(radio), BST_CHECKED);
    check.setCheck(false);
    pumpAll();
    EXPECT_EQ(checkState(check), BST_UNCHECKED);
    EXPECT_TRUE(functionCalls.empty());
}

TEST_F(CheckButtonTest, ClickTogglesTheBoxAndReachesTheHandler) {
    CheckButton check("box", 10, 10, 150, 20);
    ASSERT_TRUE(window->append(&check, recordFunction));
    SendMessageA(check.getWindowHandle(), BM_CLICK, 0, 0);
    pumpAll();
    EXPECT_EQ(checkState(check), BST_CHECKED);
    SendMessageA(check.getWindowHandle(), BM_CLICK, 0, 0);
    pumpAll();
    EXPECT_EQ(checkState(check), BST_UNCHECKED);
    ASSERT_EQ(functionCalls.size(), 2u);
    EXPECT_EQ(functionCalls[1].wParam, MAKEWPARAM(check.getId(), BN_CLICKED));
}

TEST_F(CheckButtonTest, RadioClickSelectsItAndClearsItsNeighbour) {
    RadioButton first("Touchpad", 10, 10, 150, 20);
    RadioButton second("Tablet", 10, 40, 150, 20);
    ASSERT_TRUE(window->append(&first, recordFunction));
    ASSERT_TRUE(window->append(&second, recordFunction));
    first.setCheck(true);
    SendMessageA(second.getWindowHandle(), BM_CLICK, 0, 0);
    pumpAll();
    EXPECT_EQ(checkState(second), BST_CHECKED);
    EXPECT_EQ(checkState(first), BST_UNCHECKED);
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].wParam, MAKEWPARAM(second.getId(), BN_CLICKED));
}

}  // namespace
