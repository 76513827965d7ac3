#include "gui/check_button.h"

namespace VTR::GUI {

bool CheckButton::create(Object* newParent) {
    return createControl(newParent, 0, "BUTTON", text.c_str(),
                         WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX);
}

void CheckButton::fitToText(int leftmost) {
    // The box is as wide as a menu check mark; the gap and the focus frame take the rest.
    constexpr int gapAndFocus = 4;
    fitWidth(GetSystemMetrics(SM_CXMENUCHECK) + gapAndFocus, leftmost);
}

void CheckButton::setCheck(bool checked) {
    SendMessageA(getWindowHandle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace VTR::GUI
