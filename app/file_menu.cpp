/*
 * Builds the File menu and carries out its commands on the shared endpoint, window and loop flag.
 * Connect and Disconnect change the endpoint and then refresh what is shown through
 * showEndpointState, while Exit only clears running and destroys nothing itself.
 */
#include "app/file_menu.h"

#include <cstdio>

#include "app/main_window.h"
#include "app/status_text.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"

namespace VTR {

GUI::MenuPopUp* fileMenu = nullptr;
GUI::MenuItem* connectItem = nullptr;
GUI::MenuItem* disconnectItem = nullptr;
GUI::MenuItem* minimizeItem = nullptr;
GUI::MenuItem* exitItem = nullptr;

namespace {

GUI::MenuItem* appendItem(const char* caption, GUI::EventFunction function) {
    auto* item = makeControl<GUI::MenuItem>(caption);
    requireCreated(fileMenu->append(item, function));
    return item;
}

}  // namespace

void createFileMenu() {
    appendToWindow(menuBar);
    fileMenu = makeControl<GUI::MenuPopUp>("&File");
    requireCreated(menuBar->append(fileMenu));
    connectItem = appendItem("&Connect", fileConnectFunction);
    disconnectItem = appendItem("&Disconnect", fileDisconnectFunction);
    minimizeItem = appendItem("&Minimize", fileMinimizeFunction);
    appendItem("-", GUI::voidFunction);
    exitItem = appendItem("E&xit", fileExitFunction);
    // Has to follow the appends: it reads the ids of connectItem and disconnectItem without a null
    // check.
    markConnectionState();
    requireCreated(menuBar->attach());
}

void markConnectionState() {
    const int checked = endpoint->isConnected() ? connectItem->getId() : disconnectItem->getId();
    // The radio group is the range of ids from Connect to Disconnect, so an item whose id fell
    // between them would join it and lose its own mark.
    CheckMenuRadioItem(
        static_cast<HMENU>(fileMenu->getParentHandle()), static_cast<UINT>(connectItem->getId()),
        static_cast<UINT>(disconnectItem->getId()), static_cast<UINT>(checked), MF_BYCOMMAND);
}

void fileConnectFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("fileConnectFunction()\n");
    // Connect on an open endpoint leaves it alone, but the state is still shown again.
    if (!endpoint->isConnected()) {
        endpoint->reopen();
    }
    showEndpointState();
}

void fileDisconnectFunction(HWND, UINT, WPARAM, LPARAM) {
    if (endpoint->isConnected()) {
        endpoint->close();
    }
    showEndpointState();
}

void fileMinimizeFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("fileMinimizeFunction()\n");
    // The window is hidden, not minimized, so it leaves the taskbar too.
    ShowWindow(static_cast<HWND>(menuBar->getParentHandle()), SW_HIDE);
}

void fileExitFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("fileExitFunction()\n");
    running = false;
}

}  // namespace VTR
