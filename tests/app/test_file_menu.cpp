/*
 * Drives the File menu by sending the main window the WM_COMMAND of a chosen item, then compares
 * what must agree afterwards: the radio mark, the endpoint's state and the status bar's text.
 * Changing the port in the settings moves an open endpoint at the next runOnce, not at Connect. A
 * second UdpEndpoint plays the program that holds a port. Commands are sent and so finished at
 * once, except for Exit, which is posted for the loop to dispatch.
 */
#include <windows.h>

#include <string>

#include "app/file_menu.h"
#include "app/main_window.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

using FileMenuTest = AppTest;

// The File menu as the menu bar holds it.
HMENU filePopUp() {
    return GetSubMenu(GetMenu(mainWindow.getWindowHandle()), 0);
}

// Both bits are needed: MFS_CHECKED alone would accept an ordinary check mark, and MFT_RADIOCHECK
// tells only how a mark is drawn. FALSE makes the lookup go by command id, not by position.
bool hasRadioMark(const GUI::MenuItem* item) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_FTYPE;
    GetMenuItemInfoA(filePopUp(), static_cast<UINT>(item->getId()), FALSE, &info);
    return (info.fState & MFS_CHECKED) != 0 && (info.fType & MFT_RADIOCHECK) != 0;
}

// What choosing a menu item sends to the window.
void choose(const GUI::MenuItem* item) {
    SendMessageA(mainWindow.getWindowHandle(), WM_COMMAND, MAKEWPARAM(item->getId(), 0), 0);
}

std::string connected(std::uint16_t port) {
    return "Connected on Port #" + std::to_string(port);
}

TEST_F(FileMenuTest, MenuHoldsTheFiveItemsUnderFile) {
    HMENU bar = GetMenu(mainHandle());
    ASSERT_NE(bar, nullptr);
    char caption[32] = {};
    GetMenuStringA(bar, 0, caption, sizeof caption, MF_BYPOSITION);
    EXPECT_STREQ(caption, "&File");
    // The empty string at position 3 is the separator, which has no caption; the MF_SEPARATOR
    // check below tells it from an item with empty text.
    const char* expected[] = {"&Connect", "&Disconnect", "&Minimize", "", "E&xit"};
    ASSERT_EQ(GetMenuItemCount(filePopUp()), 5);
    for (int position = 0; position < 5; ++position) {
        GetMenuStringA(filePopUp(), static_cast<UINT>(position), caption, sizeof caption,
                       MF_BYPOSITION);
        EXPECT_STREQ(caption, expected[position]);
    }
    EXPECT_EQ(GetMenuState(filePopUp(), 3, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
}

TEST_F(FileMenuTest, DisconnectAndConnectMoveTheMarkAndTheStatusText) {
    EXPECT_TRUE(hasRadioMark(connectItem));
    EXPECT_FALSE(hasRadioMark(disconnectItem));

    // The second round sends Disconnect when nothing is open any more, and mark and text have to
    // stay as they are.
    for (int twice = 0; twice < 2; ++twice) {
        choose(disconnectItem);
        EXPECT_FALSE(endpoint->isConnected());
        EXPECT_FALSE(hasRadioMark(connectItem));
        EXPECT_TRUE(hasRadioMark(disconnectItem));
        EXPECT_EQ(statusBar->getText(), "Disconnected");
    }

    testing::internal::CaptureStdout();
    choose(connectItem);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fileConnectFunction()\n");
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(endpoint->getPort(), port);
    EXPECT_TRUE(hasRadioMark(connectItem));
    EXPECT_FALSE(hasRadioMark(disconnectItem));
    EXPECT_EQ(statusBar->getText(), connected(port));
}

TEST_F(FileMenuTest, ConnectOnATakenPortStaysDisconnected) {
    choose(disconnectItem);
    // Disconnect has to release the port before holder can bind it, and holder has to own it
    // before Connect tries.
    UdpEndpoint holder;
    testing::internal::CaptureStderr();
    ASSERT_EQ(holder.open(port), 0);
    choose(connectItem);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(endpoint->isConnected());
    EXPECT_TRUE(hasRadioMark(disconnectItem));
    const std::string why =
        "Disconnected: port " + std::to_string(port) + " is in use by another program";
    EXPECT_EQ(statusBar->getText(), why);
    // Disconnect finds nothing to close: the reason stays.
    choose(disconnectItem);
    EXPECT_EQ(statusBar->getText(), why);
}

TEST_F(FileMenuTest, StatusShowsThePortInUseAndTheLoopsReopenRefreshesIt) {
    const auto newPort = static_cast<std::uint16_t>(port + 1);
    settings->setPort(newPort);
    // The endpoint is still open on the old port, so Connect leaves it there and shows that port,
    // not the one in the settings.
    choose(connectItem);
    EXPECT_EQ(endpoint->getPort(), port);
    EXPECT_EQ(statusBar->getText(), connected(port));
    runOnce();
    EXPECT_EQ(endpoint->getPort(), newPort);
    EXPECT_EQ(statusBar->getText(), connected(newPort));
    EXPECT_TRUE(hasRadioMark(connectItem));
}

TEST_F(FileMenuTest, TheLoopsReopenOnATakenPortShowsWhyItIsClosed) {
    // Runs before stderr is captured and the setting changes, so its effects stay out of the text
    // compared below.
    runOnce();
    UdpEndpoint holder;
    testing::internal::CaptureStderr();
    const auto taken = static_cast<std::uint16_t>(port + 1);
    ASSERT_EQ(holder.open(taken), 0);
    settings->setPort(taken);
    runOnce();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bind failed, port already in use\n");
    EXPECT_FALSE(endpoint->isConnected());
    EXPECT_TRUE(hasRadioMark(disconnectItem));
    EXPECT_FALSE(hasRadioMark(connectItem));
    EXPECT_EQ(statusBar->getText(),
              "Disconnected: port " + std::to_string(taken) + " is in use by another program");

    // Once the other program lets go, Connect opens it.
    holder.close();
    choose(connectItem);
    EXPECT_TRUE(hasRadioMark(connectItem));
    EXPECT_EQ(statusBar->getText(), connected(taken));
}

TEST_F(FileMenuTest, MinimizeHidesTheWindowAndTheTrayBringsItBack) {
    testing::internal::CaptureStdout();
    choose(minimizeItem);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fileMinimizeFunction()\n");
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    // Minimize hides and does not toggle, whereas the tray click sent below does: its first shows
    // the window, its second hides it.
    choose(minimizeItem);
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    SendMessageA(mainHandle(), WM_APP + 1, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(mainHandle()));
    SendMessageA(mainHandle(), WM_APP + 1, 0, WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
}

TEST_F(FileMenuTest, ExitEndsTheLoopInTheStepThatDispatchesIt) {
    testing::internal::CaptureStdout();
    PostMessageA(mainHandle(), WM_COMMAND, MAKEWPARAM(exitItem->getId(), 0), 0);
    int steps = 0;
    // The cap of 1000 steps makes an Exit without effect fail the test instead of hanging it.
    for (; steps < 1000 && running; ++steps) {
        runOnce();
    }
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fileExitFunction()\n");
    EXPECT_FALSE(running);
    EXPECT_TRUE(IsWindow(mainHandle()));
}

}  // namespace
