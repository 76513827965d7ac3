#pragma once

#include <windows.h>

namespace VTR::GUI {

// The message the tray icon sends to the main window; lParam carries the mouse message.
inline constexpr UINT trayCallbackMessage = WM_APP + 1;

// The main window's procedure: dispatches commands and notifications through eventTable,
// hides the window on close, hands the session's end to sessionEndFunction and handles the
// tray icon's mouse actions.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR::GUI
