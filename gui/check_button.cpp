#include "gui/check_button.h"

#include <commctrl.h>

#include "gui/dpi.h"

namespace VTR::GUI {

bool CheckButton::create(Object* newParent) {
    return createControl(newParent, 0, "BUTTON", text.c_str(),
                         WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
}

void CheckButton::fitToText(int leftmost) {
    // The common controls' button knows the room its box and caption take; the older one
    // does not, and gets the box as wide as a menu check mark and a gap before the caption.
    SIZE ideal{};
    if (SendMessageA(getWindowHandle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) &&
        ideal.cx > 0) {
        fitWidth(static_cast<int>(ideal.cx), leftmost);
        return;
    }
    // The system measures the check mark at the screen's DPI.
    constexpr int textGap = 5;
    const int checkWidth = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), currentDpi, screenDpi());
    fitWidth(checkWidth + scaled(textGap) + textWidth(), leftmost);
}

void CheckButton::setCheck(bool checked) {
    SendMessageA(getWindowHandle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace VTR::GUI
