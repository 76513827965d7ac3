#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <string>

#include "gui/status_bar.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

class StatusBarTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_TRUE(window->append(&statusBar));
    }

    std::string partText() const {
        char text[128] = {};
        SendMessageA(statusBar.getWindowHandle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    RECT place() const { return nativeControl(statusBar.getWindowHandle()).place; }

    StatusBar statusBar{"Disconnected", 0, 0, 120, 120};
};

TEST_F(StatusBarTest, CreatesAOnePartBarShowingItsText) {
    expectCreation(statusBar.getWindowHandle(), {"msctls_statusbar32", 0, 0x50000100, "", 0, 0, 120,
                                                 120, mainHandle(), 1, GetModuleHandleA(nullptr)});
    const NativeControl native = nativeControl(statusBar.getWindowHandle());
    EXPECT_EQ(native.controlId, statusBar.getId());
    EXPECT_TRUE(native.hasFont);
    EXPECT_EQ(SendMessageA(statusBar.getWindowHandle(), SB_GETPARTS, 0, 0), 1);
    EXPECT_EQ(partText(), "Disconnected");
}

TEST_F(StatusBarTest, SetTextAndSetStatusTextReplaceThePartText) {
    EXPECT_TRUE(statusBar.setText("Connected on Port #9501"));
    EXPECT_EQ(partText(), "Connected on Port #9501");
    statusBar.setStatusText("Press a key");
    EXPECT_EQ(partText(), "Press a key");
}

// The bar lies along the bottom of the client area, whatever geometry the object carries,
// and stays where it was when the window is resized later.
TEST_F(StatusBarTest, PlacesItselfAtTheBottomAndStaysThereOnResize) {
    RECT client{};
    GetClientRect(mainHandle(), &client);
    const RECT created = place();
    EXPECT_EQ(created.left, 0);
    EXPECT_EQ(created.right, client.right);
    EXPECT_EQ(created.bottom, client.bottom);

    SetWindowPos(mainHandle(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    pumpAll();
    const RECT resized = place();
    EXPECT_EQ(resized.top, created.top);
    EXPECT_EQ(resized.right, created.right);
}

}  // namespace
