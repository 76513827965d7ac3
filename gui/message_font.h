#pragma once

#include <windows.h>

namespace VTR::GUI {

// Gives the window the toolkit's one font, made from the system message font on first use.
void applyMessageFont(HWND window);

// That font (made now if there is none yet), for measuring texts as the controls show them.
HFONT messageFont();

// Deletes the font; called once no window uses it any more. The next use makes a new one.
void releaseMessageFont();

}  // namespace VTR::GUI
