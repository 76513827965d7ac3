#include "gui/event.h"
#include "gui/label.h"
#include "gui/menu.h"
#include "gui/menu_pop_up.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using MenuTest = ToolkitTest;

TEST(MenuConstructionTest, MakesTheMenuBarAtOnce) {
    Menu bar;
    EXPECT_TRUE(IsMenu(bar.getMenuHandle()));
    EXPECT_EQ(GetMenuItemCount(bar.getMenuHandle()), 0);
    EXPECT_EQ(bar.getId(), -1);
}

TEST_F(MenuTest, AppendToTheWindowSetsTheBarAndTracesTwice) {
    Menu bar;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->append(&bar, recordFunction));
    const std::string pair =
        "Parent:" + hex(mainHandle()) + "\nmenu:" + hex(bar.getHandle()) + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), pair + pair);
    EXPECT_EQ(GetMenu(mainHandle()), bar.getMenuHandle());
    EXPECT_EQ(bar.getId(), 1);
    EXPECT_EQ(eventTable[1].object, &bar);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(bar.attach());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), pair);
}

TEST_F(MenuTest, AttachFailingMakesCreateFailWithTheIdTaken) {
    Label child("a child window cannot have a menu", 0, 0, 10, 10);
    ASSERT_TRUE(window->append(&child));
    Menu bar;
    testing::internal::CaptureStdout();
    const bool created = bar.create(&child);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(created);
    EXPECT_EQ(bar.getId(), 2);
    EXPECT_EQ(nextId, 3);
    EXPECT_EQ(GetMenu(mainHandle()), nullptr);
}

TEST_F(MenuTest, OutOfIdsWritesNothingAndSetsNoMenu) {
    Menu bar;
    nextId = 200;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(window->append(&bar));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(GetMenu(mainHandle()), nullptr);
    EXPECT_EQ(bar.getId(), -1);
}

TEST_F(MenuTest, AppendRegistersTheHandlerWithVoidActivation) {
    Menu bar;
    MenuPopUp file("&File");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->append(&bar));
    ASSERT_TRUE(bar.append(&file, recordFunction));
    testing::internal::GetCapturedStdout();
    const Event& entry = eventTable[file.getId()];
    EXPECT_EQ(entry.object, &file);
    EXPECT_EQ(entry.function, recordFunction);
    EXPECT_EQ(entry.activateFunction, voidFunction);
    EXPECT_EQ(file.getParent(), &bar);
}

}  // namespace
