#include "gui/dpi.h"

#include "gui/event.h"
#include "gui/label.h"
#include "gui/message_font.h"

namespace VTR::GUI {

int currentDpi = designDpi;

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

// Looked up rather than imported, so that the program still starts where user32 lacks it.
DpiForWindow dpiForWindowFunction() {
    static const auto function = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    return function;
}

}  // namespace

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int dpiOf(HWND window) {
    const DpiForWindow function = dpiForWindowFunction();
    const int dpi = function != nullptr ? static_cast<int>(function(window)) : 0;
    return dpi > 0 ? dpi : screenDpi();
}

int scaled(int length) {
    return MulDiv(length, currentDpi, designDpi);
}

RECT scaled(const RECT& rectangle) {
    return {scaled(rectangle.left), scaled(rectangle.top), scaled(rectangle.right),
            scaled(rectangle.bottom)};
}

void followDpiChange(HWND window, int dpi, const RECT& suggested) {
    if (dpi <= 0) {
        return;
    }
    currentDpi = dpi;
    // The controls hold the old font until each has the new one.
    const HFONT oldFont = detachMessageFont();
    applyMessageFont(window);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id > 0 && id < eventMax && eventTable[id].object != nullptr) {
            // Only controls take places in the table, and every control is a Label.
            static_cast<Label*>(eventTable[id].object)->followDpi();
        }
    }
    dpiChangeFunction(window, WM_DPICHANGED, static_cast<WPARAM>(dpi), 0);
    if (oldFont != nullptr) {
        DeleteObject(oldFont);
    }
}

}  // namespace VTR::GUI
