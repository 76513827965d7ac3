#include "gui/painted_control.h"

namespace VTR::GUI {

PaintedControl::PaintedControl(const char* className_, int x_, int y_, int width_, int height_)
    : Label("", x_, y_, width_, height_), className(className_) {}

bool PaintedControl::create(Object* newParent) {
    WNDCLASSA windowClass{};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &windowClass)) {
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
    }
    if (!createControl(newParent, 0, className, "", WS_CHILD | WS_VISIBLE)) {
        return false;
    }
    // The window finds its object again when painting.
    SetWindowLongPtrA(getWindowHandle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

LRESULT CALLBACK PaintedControl::procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paintStruct;
        HDC context = BeginPaint(window, &paintStruct);
        const auto* control =
            reinterpret_cast<const PaintedControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (control != nullptr) {
            control->paint(context);
        }
        EndPaint(window, &paintStruct);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace VTR::GUI
