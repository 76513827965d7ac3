#pragma once

#include <windows.h>

namespace VTR::GUI {

// Gives the window the toolkit's one font, made on first use from the system message font at
// the window's DPI (currentDpi).
void applyMessageFont(HWND window);

// That font (made now if there is none yet), for measuring texts as the controls show them.
HFONT messageFont();

// Deletes the font; called once no window uses it any more. The next use makes a new one.
void releaseMessageFont();

// Hands the font over to the caller, who deletes it once no window uses it; the next use
// makes a new one.
HFONT detachMessageFont();

}  // namespace VTR::GUI
