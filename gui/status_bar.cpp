#include "gui/status_bar.h"

#include <commctrl.h>

namespace VTR::GUI {

bool StatusBar::create(Object* newParent) {
    // The bar places and sizes itself along the bottom of the parent's client area.
    const bool created =
        createControl(newParent, 0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP);
    if (!created) {
        return false;
    }
    setStatusText(text);
    return true;
}

void StatusBar::setStatusText(const std::string& statusText) {
    SendMessageA(getWindowHandle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(statusText.c_str()));
}

}  // namespace VTR::GUI
