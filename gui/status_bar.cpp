#include "gui/status_bar.h"

#include <commctrl.h>

#include "gui/message_font.h"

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

void StatusBar::followDpi() {
    applyMessageFont(getWindowHandle());
    // The bar measures its height from the font and its width from the parent on WM_SIZE.
    SendMessageA(getWindowHandle(), WM_SIZE, 0, 0);
}

void StatusBar::setStatusText(const std::string& statusText) {
    SendMessageA(getWindowHandle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(statusText.c_str()));
}

}  // namespace VTR::GUI
