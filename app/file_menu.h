#pragma once

#include <windows.h>

#include "gui/menu_item.h"
#include "gui/menu_pop_up.h"

namespace VTR {

extern GUI::MenuPopUp* fileMenu;
extern GUI::MenuItem* connectItem;
extern GUI::MenuItem* disconnectItem;
extern GUI::MenuItem* minimizeItem;
extern GUI::MenuItem* exitItem;

// Fills the menu bar with the File menu and sets it on the main window.
void createFileMenu();

void fileConnectFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void fileDisconnectFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void fileMinimizeFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void fileExitFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The user's session ends: the program ends as on Exit.
void sessionEndFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the radio bullet on Connect while the endpoint is open, on Disconnect otherwise.
void markConnectionState();

}  // namespace VTR
