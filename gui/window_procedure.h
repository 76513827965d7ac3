#pragma once

#include <windows.h>

namespace VTR::GUI {

// The message the tray icon sends to the main window; lParam carries the mouse message.
inline constexpr UINT trayCallbackMessage = WM_APP + 1;

// How often modalLoopFunction runs during a loop of the window's own: the shortest period a
// window timer has.
inline constexpr UINT modalLoopIntervalMs = USER_TIMER_MINIMUM;

// The main window's procedure: dispatches commands and notifications through eventTable,
// hides the window on close, hands the session's end to sessionEndFunction, handles the tray
// icon's mouse actions, runs modalLoopFunction from a timer while a menu or a move or size
// runs, and asks keepMenuBarClosedFunction before the menu bar takes the keyboard.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR::GUI
