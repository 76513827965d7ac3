#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/label.h"
#include "gui/window.h"

namespace VTR::GUI::Testing {

// One handler call as the window procedure made it.
struct Call {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int item;  // the list row a WM_NOTIFY names (its record is gone after the call), else -1
};

// What recordFunction and recordActivate saw, in order.
extern std::vector<Call> functionCalls;
extern std::vector<Call> activateCalls;
void recordFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void recordActivate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Dispatches pending messages through pumpMessage until the queue is empty (bounded).
void pumpAll();
// Pumps until done() holds or timeoutMs passes; the final value of done().
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// Press and release of one virtual key, injected as the keyboard would send it, to whatever
// has the keyboard focus.
void typeKey(WORD key);
// Types text (letters, digits, punctuation without shift) the same way.
void typeText(const std::string& text);

// The handle printed the way the toolkit's trace lines print it.
std::string hex(const void* handle);

// What Windows holds for a control: class, styles, control id, parent, place, text and font.
struct NativeControl {
    std::string className;
    DWORD extendedStyle;
    DWORD style;
    int controlId;
    HWND parent;
    RECT place;  // in the parent's client coordinates
    std::string text;
    bool hasFont;
};
NativeControl nativeControl(HWND control);

// The arguments a window was created with, as a CBT hook saw them (Windows adjusts some styles
// of some classes afterwards, so the native styles alone cannot show what was asked for).
struct Creation {
    std::string className;
    DWORD extendedStyle;
    DWORD style;
    std::string text;
    int x;
    int y;
    int width;
    int height;
    HWND parent;
    INT_PTR controlId;
    HINSTANCE instance;
};
// Checks every argument of control's creation against expected.
void expectCreation(HWND control, const Creation& expected);

// A fresh toolkit (empty table, ids from 1, events let through) and a shown main window.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HWND mainHandle() const { return window->getWindowHandle(); }

    std::unique_ptr<Window> window;
    std::string className;
    HHOOK creationHook = nullptr;
};

}  // namespace VTR::GUI::Testing
