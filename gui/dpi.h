#pragma once

#include <windows.h>

namespace VTR::GUI {

// The DPI that the toolkit's geometry is written for: 100%.
inline constexpr int designDpi = 96;

// The DPI the main window is drawn at: read when the window is made, changed by WM_DPICHANGED.
extern int currentDpi;

// The DPI of the screen as a whole, which the system's metrics and fonts are given at.
int screenDpi();

// The window's DPI: GetDpiForWindow where the system has it (Windows 10 1607 and later), else
// the screen's LOGPIXELSY.
int dpiOf(HWND window);

// A length in pixels at designDpi as pixels at currentDpi, rounded to the nearest.
int scaled(int length);
RECT scaled(const RECT& rectangle);

// WM_DPICHANGED: takes the new DPI and the window's suggested place, gives every control of
// the window a font for that DPI and its place scaled, then lets dpiChangeFunction fit texts.
void followDpiChange(HWND window, int dpi, const RECT& suggested);

}  // namespace VTR::GUI
