#include "gui/combo_button.h"

namespace VTR::GUI {

ComboButton::ComboButton(int x_, int y_, int width_, int height_)
    : Label("", x_, y_, width_, height_) {}

bool ComboButton::create(Object* newParent) {
    return createControl(
        newParent, WS_EX_CLIENTEDGE, "COMBOBOX", "",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST);
}

int ComboButton::append(const std::string& entry) {
    HWND combo = getWindowHandle();
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    if (count == 1) {
        // Setting the selection sends no CBN_SELCHANGE, so no handler runs.
        return static_cast<int>(SendMessageA(combo, CB_SETCURSEL, 0, 0));
    }
    return count - 1;
}

void ComboButton::setSelection(int index) {
    SendMessageA(getWindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ComboButton::getSelection() {
    const auto index = static_cast<int>(SendMessageA(getWindowHandle(), CB_GETCURSEL, 0, 0));
    return index == CB_ERR ? 0 : index;
}

}  // namespace VTR::GUI
