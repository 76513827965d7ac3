#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <string>

#include "gui/event.h"
#include "gui/list_view.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

class ListViewTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_TRUE(window->append(&list, recordFunction));
    }

    HWND header() const {
        return reinterpret_cast<HWND>(SendMessageA(list.getWindowHandle(), LVM_GETHEADER, 0, 0));
    }
    int columnWidth(int column) const {
        return static_cast<int>(
            SendMessageA(list.getWindowHandle(), LVM_GETCOLUMNWIDTH, column, 0));
    }
    // Presses the left button over a row, as the user's mouse would.
    void clickRow(int row) {
        RECT rowRect{};
        rowRect.left = LVIR_LABEL;
        SendMessageA(list.getWindowHandle(), LVM_GETITEMRECT, row,
                     reinterpret_cast<LPARAM>(&rowRect));
        POINT point{rowRect.left + 5, (rowRect.top + rowRect.bottom) / 2};
        ClientToScreen(list.getWindowHandle(), &point);
        SetCursorPos(point.x, point.y);
        INPUT buttons[2] = {};
        buttons[0].type = buttons[1].type = INPUT_MOUSE;
        buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, buttons, sizeof(INPUT));
    }

    ListView list{"Name", 100, 60, 300, 200};
};

TEST_F(ListViewTest, CreatesAReportListWithOneColumnAndNoHeader) {
    expectCreation(list.getWindowHandle(),
                   {"SysListView32", WS_EX_CLIENTEDGE, 0x5001C00D, "Name", 100, 60, 300, 200,
                    mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(list.getWindowHandle());
    EXPECT_EQ(native.controlId, list.getId());
    EXPECT_EQ(native.text, "Name");
    EXPECT_TRUE(native.hasFont);
    EXPECT_EQ(list.getColumnCount(), 1);
    char caption[32] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    SendMessageA(header(), HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(caption, "Name");
    EXPECT_FALSE(IsWindowVisible(header()));
    EXPECT_EQ(SendMessageA(list.getWindowHandle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 0);
}

// Sized to the header, the last column fills what is left of the list's width; the others
// fit the wider of header and contents.
TEST_F(ListViewTest, AddColumnSizesEveryColumn) {
    RECT client{};
    GetClientRect(list.getWindowHandle(), &client);
    EXPECT_EQ(columnWidth(0), client.right);
    const std::string longRow = "A much longer row than its header";
    list.addItem(longRow);
    list.addColumn("Mapping", 1);
    EXPECT_EQ(list.getColumnCount(), 2);
    const auto rowWidth = static_cast<int>(SendMessageA(
        list.getWindowHandle(), LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(longRow.c_str())));
    EXPECT_GE(columnWidth(0), rowWidth);
    EXPECT_LT(columnWidth(0), client.right);
    EXPECT_EQ(columnWidth(0) + columnWidth(1), client.right);
    list.setItemText("KEY_A", 0, 1);
    EXPECT_EQ(list.getItemText(0, 1), "KEY_A");
}

TEST_F(ListViewTest, RowsAreAppendedInOrderWithoutRunningTheHandler) {
    EXPECT_EQ(list.addItem("Profile"), 0);
    EXPECT_EQ(list.addItem("Settings"), 1);
    EXPECT_EQ(list.addItem("About"), 2);
    EXPECT_FALSE(suppressEvents);
    EXPECT_EQ(SendMessageA(list.getWindowHandle(), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(list.getItemText(0, 0), "Profile");
    EXPECT_EQ(list.getItemText(2, 0), "About");
    EXPECT_EQ(list.getItemText(3, 0), "");  // no such row
    EXPECT_EQ(list.getItemText(0, 5), "");  // no such column
    list.setItemText("Changed", 1, 0);
    EXPECT_EQ(list.getItemText(1, 0), "Changed");
    pumpAll();
    EXPECT_TRUE(functionCalls.empty());
}

TEST_F(ListViewTest, ItemTextIsReadIntoA256ByteBuffer) {
    const std::string longText(300, 'x');
    list.addItem(longText);
    EXPECT_EQ(list.getItemText(0, 0), std::string(255, 'x'));
}

TEST_F(ListViewTest, SetSelectionRunsTheHandlerBeforeItReturns) {
    for (const char* row : {"Profile", "Settings", "About"}) {
        list.addItem(row);
    }
    EXPECT_EQ(list.getSelection(), -1);
    list.setSelection(2);
    ASSERT_EQ(functionCalls.size(), 1u);  // no pump needed: the list notifies synchronously
    EXPECT_EQ(functionCalls[0].item, 2);
    EXPECT_EQ(functionCalls[0].message, static_cast<UINT>(WM_NOTIFY));
    EXPECT_EQ(functionCalls[0].wParam, static_cast<WPARAM>(list.getId()));
    EXPECT_EQ(list.getSelection(), 2);

    // Moving the selection notifies the row losing it too; only the new row reaches the handler.
    functionCalls.clear();
    list.setSelection(0);
    EXPECT_EQ(list.getSelection(), 0);
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].item, 0);
}

TEST_F(ListViewTest, SelectingRowsWithMouseAndKeysReachesTheHandlerOncePerRow) {
    for (const char* row : {"Profile", "Settings", "About"}) {
        list.addItem(row);
    }
    SetForegroundWindow(mainHandle());
    clickRow(1);
    ASSERT_TRUE(pumpUntil([&] { return list.getSelection() == 1; }));
    pumpAll();
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].wParam, static_cast<WPARAM>(list.getId()));
    EXPECT_EQ(functionCalls[0].item, 1);

    ASSERT_EQ(GetFocus(), list.getWindowHandle());
    typeKey(VK_DOWN);
    ASSERT_TRUE(pumpUntil([&] { return list.getSelection() == 2; }));
    pumpAll();
    ASSERT_EQ(functionCalls.size(), 2u);
    EXPECT_EQ(functionCalls[1].item, 2);
    EXPECT_TRUE(activateCalls.empty());
}

TEST_F(ListViewTest, EnterOnASelectedRowReachesTheActivationHandler) {
    list.addItem("Up");
    list.addItem("Down");
    list.setActivateFunction(recordActivate);
    list.setSelection(1);
    functionCalls.clear();
    SetForegroundWindow(mainHandle());
    SetFocus(list.getWindowHandle());
    typeKey(VK_RETURN);
    ASSERT_TRUE(pumpUntil([] { return !activateCalls.empty(); }));
    pumpAll();
    ASSERT_EQ(activateCalls.size(), 1u);
    EXPECT_EQ(activateCalls[0].message, static_cast<UINT>(WM_NOTIFY));
    EXPECT_EQ(activateCalls[0].wParam, static_cast<WPARAM>(list.getId()));
    EXPECT_TRUE(functionCalls.empty());
}

TEST_F(ListViewTest, DoubleClickOnARowReachesTheActivationHandler) {
    list.addItem("Up");
    list.addItem("Down");
    list.setActivateFunction(recordActivate);
    SetForegroundWindow(mainHandle());
    clickRow(1);
    clickRow(1);
    ASSERT_TRUE(pumpUntil([] { return !activateCalls.empty(); }));
    pumpAll();
    ASSERT_EQ(activateCalls.size(), 1u);
    EXPECT_EQ(activateCalls[0].wParam, static_cast<WPARAM>(list.getId()));
    EXPECT_EQ(activateCalls[0].item, 1);
    ASSERT_EQ(functionCalls.size(), 1u);  // the first click selected the row
    EXPECT_EQ(functionCalls[0].item, 1);
}

TEST_F(ListViewTest, ColumnHeaderShowsAndHidesAgain) {
    list.setColumnHeader(true);
    EXPECT_EQ(list.getStyle() & LVS_NOCOLUMNHEADER, 0u);
    EXPECT_TRUE(IsWindowVisible(header()));
    list.setColumnHeader(false);
    EXPECT_EQ(list.getStyle() & LVS_NOCOLUMNHEADER, static_cast<DWORD>(LVS_NOCOLUMNHEADER));
    EXPECT_FALSE(IsWindowVisible(header()));
}

}  // namespace
