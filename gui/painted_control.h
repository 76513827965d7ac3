#pragma once

#include <windows.h>

#include "gui/label.h"

namespace VTR::GUI {

// A control that draws itself: a window class of its own, whose WM_PAINT calls paint.
class PaintedControl : public Label {
public:
    // className names the window class, registered at the first create.
    PaintedControl(const char* className, int x, int y, int width, int height);
    bool create(Object* parent) override;

    virtual void paint(HDC context) const = 0;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const char* className;
};

}  // namespace VTR::GUI
