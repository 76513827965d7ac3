#include "gui/event.h"
#include "gui/menu.h"
#include "gui/menu_item.h"
#include "gui/menu_pop_up.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

class MenuPopUpTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(window->append(&bar));
        testing::internal::GetCapturedStdout();
    }
    Menu bar;
};

TEST(MenuPopUpConstructionTest, MakesThePopUpAtOnce) {
    MenuPopUp file("&File");
    EXPECT_TRUE(IsMenu(file.getMenuHandle()));
    EXPECT_EQ(file.getId(), -1);
}

TEST_F(MenuPopUpTest, HangsOnTheBarUnderItsCaptionAndTraces) {
    MenuPopUp file("&File");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(bar.append(&file));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Parent:" + hex(bar.getHandle()) +
                                                          "\nmenupopup:" + hex(file.getHandle()) +
                                                          "\ntext:&File\n");
    ASSERT_EQ(GetMenuItemCount(bar.getMenuHandle()), 1);
    EXPECT_EQ(GetSubMenu(bar.getMenuHandle(), 0), file.getMenuHandle());
    char caption[32] = {};
    GetMenuStringA(bar.getMenuHandle(), 0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "&File");
    EXPECT_EQ(file.getParentHandle(), bar.getHandle());
}

TEST_F(MenuPopUpTest, AppendsItemsInOrderWithVoidActivation) {
    MenuPopUp file("&File");
    MenuItem connect("&Connect");
    MenuItem exit("E&xit");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(bar.append(&file));
    ASSERT_TRUE(file.append(&connect, recordFunction));
    ASSERT_TRUE(file.append(&exit));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(GetMenuItemCount(file.getMenuHandle()), 2);
    EXPECT_EQ(GetMenuItemID(file.getMenuHandle(), 0), static_cast<UINT>(connect.getId()));
    EXPECT_EQ(GetMenuItemID(file.getMenuHandle(), 1), static_cast<UINT>(exit.getId()));
    EXPECT_EQ(eventTable[connect.getId()].function, recordFunction);
    EXPECT_EQ(eventTable[connect.getId()].activateFunction, voidFunction);
    EXPECT_EQ(eventTable[exit.getId()].function, voidFunction);
}

TEST_F(MenuPopUpTest, AppendMenuFailingMakesCreateFail) {
    MenuPopUp orphan("&Orphan");
    Object noMenu(0, 0, 0, 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(orphan.create(&noMenu));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Parent:0\nmenupopup:" + hex(orphan.getHandle()) + "\ntext:&Orphan\n");
    EXPECT_NE(orphan.getId(), -1);  // the id is spent all the same
}

}  // namespace
