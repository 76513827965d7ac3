#include <memory>
#include <vector>

#include "gui/event.h"
#include "gui/label.h"
#include "gui/object.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

BOOL CALLBACK countChild(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

int childWindowCount(HWND parent) {
    int count = 0;
    EnumChildWindows(parent, countChild, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(ObjectTest, ConstructionLeavesItWithoutIdParentOrHandle) {
    Object object(1, 2, 3, 4);
    EXPECT_EQ(object.getId(), -1);
    EXPECT_EQ(object.getParent(), nullptr);
    EXPECT_EQ(object.getParentHandle(), nullptr);
    EXPECT_EQ(object.getHandle(), nullptr);
}

TEST(ObjectTest, CreateTakesIdsInOrderAndStoresTheParent) {
    resetEventState();
    resetIds();
    Object parent(0, 0, 0, 0);
    Object first(0, 0, 0, 0);
    Object second(0, 0, 0, 0);
    ASSERT_TRUE(first.create(&parent));
    ASSERT_TRUE(second.create(&parent));
    EXPECT_EQ(first.getId(), 1);
    EXPECT_EQ(second.getId(), 2);
    EXPECT_EQ(nextId, 3);
    EXPECT_EQ(first.getParent(), &parent);
    EXPECT_EQ(second.getHandle(), nullptr);  // a plain object makes nothing native
}

using ObjectIdLimitTest = ToolkitTest;

// The 199th create takes id 199; the next one is refused and changes nothing at all.
TEST_F(ObjectIdLimitTest, IdsStopAt199) {
    std::vector<std::unique_ptr<Label>> labels;
    for (int i = 1; i <= 199; ++i) {
        labels.push_back(std::make_unique<Label>("x", 0, 0, 10, 10));
        ASSERT_TRUE(window->append(labels.back().get(), recordFunction)) << i;
        ASSERT_EQ(labels.back()->getId(), i);
    }
    EXPECT_EQ(eventTable[199].object, labels.back().get());
    const int children = childWindowCount(mainHandle());
    EXPECT_EQ(children, 199);

    Label refused("refused", 0, 0, 10, 10);
    EXPECT_FALSE(window->append(&refused, recordFunction));
    EXPECT_EQ(refused.getId(), -1);
    EXPECT_EQ(refused.getHandle(), nullptr);
    EXPECT_EQ(refused.getParent(), nullptr);
    EXPECT_EQ(nextId, 200);
    EXPECT_EQ(childWindowCount(mainHandle()), children);

    Object plain(0, 0, 0, 0);
    EXPECT_FALSE(plain.create(window.get()));
    EXPECT_EQ(plain.getId(), -1);
}

}  // namespace
