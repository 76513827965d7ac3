#include "gui/label.h"

#include <algorithm>

#include "gui/creation_failure.h"
#include "gui/dpi.h"
#include "gui/message_font.h"

namespace VTR::GUI {

Label::Label(const std::string& text_, int x_, int y_, int width_, int height_)
    : Object(x_, y_, width_, height_), text(text_), place{x_, y_, width_, height_} {}

bool Label::create(Object* newParent) {
    return createControl(newParent, 0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE);
}

bool Label::createControl(Object* newParent, DWORD extendedStyle, const char* className,
                          const char* windowText, DWORD style) {
    if (!takeId(newParent)) {
        return false;
    }
    HWND parentWindow = newParent == nullptr ? nullptr : newParent->getWindowHandle();
    takePlace();
    // A child window's menu argument carries its control id.
    handle = CreateWindowExA(extendedStyle, className, windowText, style, x, y, width, height,
                             parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
    if (handle == nullptr) {
        reportCreationFailure(std::string("the ") + className + " control \"" + text + "\"");
        return false;
    }
    applyMessageFont(getWindowHandle());
    return true;
}

std::string Label::getText() {
    const int length = GetWindowTextLengthA(getWindowHandle());
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(getWindowHandle(), buffer.data(), length + 1);
    text = buffer.c_str();
    return text;
}

bool Label::setText(const std::string& newText) {
    text = newText;
    // Keeps an edit field's own EN_CHANGE from reaching its handler.
    suppressEvents = true;
    const BOOL result = SetWindowTextA(getWindowHandle(), text.c_str());
    suppressEvents = false;
    return result != FALSE;
}

void Label::show(int command) {
    if (handle != nullptr) {
        ShowWindow(getWindowHandle(), static_cast<unsigned char>(command));
    }
}

void Label::setEnabled(bool enabled) {
    EnableWindow(getWindowHandle(), enabled ? TRUE : FALSE);
}

DWORD Label::getStyle() const {
    return static_cast<DWORD>(GetWindowLongA(getWindowHandle(), GWL_STYLE));
}

void Label::setStyle(DWORD style) {
    SetWindowLongA(getWindowHandle(), GWL_STYLE, static_cast<LONG>(style));
}

int Label::textWidth() const {
    HWND control = getWindowHandle();
    HDC context = GetDC(control);
    if (context == nullptr) {
        return 0;
    }
    HGDIOBJ previous =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, previous);
    ReleaseDC(control, context);
    return extent.cx;
}

void Label::fitWidth(int wanted, int leftmost) {
    HWND control = getWindowHandle();
    RECT parentArea{};
    GetClientRect(GetParent(control), &parentArea);
    const int parentRight = static_cast<int>(parentArea.right);
    if (x + wanted > parentRight && leftmost >= 0 && leftmost < x) {
        x = std::max(leftmost, parentRight - wanted);
    }
    width = std::min(wanted, parentRight - x);
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::moveTo(int newX) {
    x = newX;
    SetWindowPos(getWindowHandle(), nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::setBounds(int newX, int newY, int newWidth, int newHeight) {
    place = {newX, newY, newWidth, newHeight};
    takePlace();
    SetWindowPos(getWindowHandle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::followDpi() {
    if (handle == nullptr) {
        return;
    }
    applyMessageFont(getWindowHandle());
    takePlace();
    SetWindowPos(getWindowHandle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Label::takePlace() {
    x = scaled(place.x);
    y = scaled(place.y);
    width = scaled(place.width);
    height = scaled(place.height);
}

void Label::setActivateFunction(EventFunction function) {
    // An object that never got an id has no entry to write.
    if (id < 0 || id >= eventMax) {
        return;
    }
    eventTable[id].activateFunction = function;
}

}  // namespace VTR::GUI
