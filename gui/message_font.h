#pragma once

#include <windows.h>

namespace VTR::GUI {

// Gives the window a new font made from the system message font; the window keeps it for life.
void applyMessageFont(HWND window);

}  // namespace VTR::GUI
