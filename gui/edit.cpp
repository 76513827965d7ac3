#include "gui/edit.h"

namespace VTR::GUI {

bool Edit::create(Object* newParent) {
    return createControl(newParent, WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
                         WS_CHILD | WS_VISIBLE | WS_BORDER);
}

Edit::~Edit() {
    if (controlProcedure != nullptr && IsWindow(getWindowHandle())) {
        SetWindowLongPtrA(getWindowHandle(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(controlProcedure));
    }
}

void Edit::setDoneFunction(EventFunction function) {
    doneFunction = function;
    if (controlProcedure != nullptr || handle == nullptr) {
        return;
    }
    HWND field = getWindowHandle();
    SetWindowLongPtrA(field, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    controlProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fieldProcedure)));
}

LRESULT CALLBACK Edit::fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = reinterpret_cast<Edit*>(GetWindowLongPtrA(field, GWLP_USERDATA));
    const bool enter = message == WM_KEYDOWN && wParam == VK_RETURN;
    if (enter || message == WM_KILLFOCUS) {
        edit->doneFunction(field, message, wParam, lParam);
    }
    // A one-line field answers the Enter character with a beep; the entry is done instead.
    if (enter || (message == WM_CHAR && wParam == '\r')) {
        return 0;
    }
    return CallWindowProcA(edit->controlProcedure, field, message, wParam, lParam);
}

}  // namespace VTR::GUI
