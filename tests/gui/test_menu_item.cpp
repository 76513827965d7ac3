#include <string>

#include "gui/event.h"
#include "gui/menu.h"
#include "gui/menu_item.h"
#include "gui/menu_pop_up.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

class MenuItemTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(window->append(&bar));
        ASSERT_TRUE(bar.append(&file));
        testing::internal::GetCapturedStdout();
    }
    Menu bar;
    MenuPopUp file{"&File"};
};

TEST_F(MenuItemTest, OnlyExactlyADashIsASeparator) {
    struct Case {
        const char* caption;
        bool separator;
    };
    const Case cases[] = {{"-", true}, {"--", false}, {" -", false}, {"E&xit", false}};
    int position = 0;
    for (const Case& c : cases) {
        MenuItem item(c.caption);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(file.append(&item));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Parent:" + hex(file.getHandle()) + "\nmenuitem:0\ntext:" + c.caption + "\n");
        EXPECT_NE(item.getId(), -1) << c.caption;
        EXPECT_EQ(eventTable[item.getId()].object, &item);
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        char caption[32] = {};
        info.dwTypeData = caption;
        info.cch = sizeof caption;
        ASSERT_TRUE(GetMenuItemInfoA(file.getMenuHandle(), position, TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, c.separator) << c.caption;
        EXPECT_EQ(info.wID, static_cast<UINT>(item.getId()));
        if (!c.separator) {
            EXPECT_STREQ(caption, c.caption);
        }
        ++position;
    }
    EXPECT_EQ(GetMenuItemCount(file.getMenuHandle()), 4);
}

TEST_F(MenuItemTest, ChosenItemArrivesAsACommandWithItsId) {
    MenuItem connect("&Connect");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(file.append(&connect, recordFunction));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(connect.getHandle(), nullptr);
    // A menu choice reaches the owner as WM_COMMAND with code 0 and no control handle.
    PostMessageA(mainHandle(), WM_COMMAND, MAKEWPARAM(connect.getId(), 0), 0);
    pumpAll();
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].wParam, MAKEWPARAM(connect.getId(), 0));
}

TEST_F(MenuItemTest, OutOfIdsWritesNothingAndAddsNothing) {
    MenuItem late("&Late");
    nextId = 200;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(file.append(&late));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(GetMenuItemCount(file.getMenuHandle()), 0);
}

}  // namespace
