#include "gui/window.h"

#include <cstdio>

#include "gui/creation_failure.h"
#include "gui/dpi.h"
#include "gui/label.h"
#include "gui/message_font.h"
#include "gui/registration.h"
#include "gui/trace.h"
#include "gui/window_procedure.h"

namespace VTR::GUI {

HINSTANCE moduleInstance = nullptr;

namespace {
constexpr unsigned short iconResource = 1;
constexpr unsigned short arrowCursor = 32512;  // IDC_ARROW
}  // namespace

Window::Window() : Object(0, 0, 0, 0) {}

Window::~Window() {
    destroy();
}

void Window::destroy() {
    if (handle != nullptr) {
        DestroyWindow(getWindowHandle());
        handle = nullptr;
    }
}

bool Window::create(HINSTANCE instance, const std::string& className, const std::string& title,
                    int newWidth, int newHeight) {
    if (handle != nullptr) {
        return false;
    }
    moduleInstance = instance;

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, resourceName(iconResource));
    windowClass.hIconSm = LoadIconA(instance, resourceName(iconResource));
    windowClass.hCursor = LoadCursorA(nullptr, resourceName(arrowCursor));
    // Windows reads a small integer here as a system colour index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassExA(&windowClass) == 0) {
        reportCreationFailure("the window class " + className);
        return false;
    }

    parent = this;
    width = newWidth;
    height = newHeight;
    currentDpi = screenDpi();
    handle = CreateWindowExA(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, scaled(width), scaled(height), nullptr,
                             nullptr, instance, nullptr);
    traceHandle("window hwnd:", handle);
    if (handle == nullptr) {
        reportCreationFailure("the window \"" + title + "\"");
        UnregisterClassA(className.c_str(), instance);
        return false;
    }
    // The monitor the window opened on may have a DPI of its own.
    const int dpi = dpiOf(getWindowHandle());
    if (dpi != currentDpi) {
        currentDpi = dpi;
        SetWindowPos(getWindowHandle(), nullptr, 0, 0, scaled(width), scaled(height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    applyMessageFont(getWindowHandle());
    return true;
}

bool Window::append(Label* child, EventFunction function) {
    return registerChild(this, child, function, function);
}

void Window::show(int command) {
    if (handle != nullptr) {
        ShowWindow(getWindowHandle(), command);
    }
}

}  // namespace VTR::GUI
