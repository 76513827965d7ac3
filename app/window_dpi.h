#pragma once

#include <windows.h>

namespace VTR {

// After a DPI change has given every control its font and place: fits the texts and columns
// of every page to the new font.
void windowDpiFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR
