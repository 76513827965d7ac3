#include "tests/gui/toolkit_fixture.h"

#include "gui/message_font.h"

// commctrl.h needs the types of windows.h, which the fixture's header brings.
#include <commctrl.h>

#include <charconv>
#include <cstdint>
#include <map>

#include "gui/event.h"
#include "gui/message_pump.h"

namespace VTR::GUI::Testing {

std::vector<Call> functionCalls;
std::vector<Call> activateCalls;

namespace {
Call makeCall(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // List notifications and activations both carry the row right after their header.
    const int item = message == WM_NOTIFY ? reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem : -1;
    return Call{window, message, wParam, lParam, item};
}
}  // namespace

void recordFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    functionCalls.push_back(makeCall(window, message, wParam, lParam));
}

void recordActivate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    activateCalls.push_back(makeCall(window, message, wParam, lParam));
}

void pumpAll() {
    MSG pending;
    for (int i = 0; i < 10000 && PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE); ++i) {
        pumpMessage();
    }
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) {
            return done();
        }
        pumpAll();
        Sleep(5);
    }
    return true;
}

void typeKey(WORD key) {
    INPUT keys[2] = {};
    for (INPUT& input : keys) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

void typeText(const std::string& text) {
    for (char c : text) {
        typeKey(static_cast<WORD>(VkKeyScanA(c) & 0xFF));
    }
}

std::string hex(const void* handle) {
    char digits[2 * sizeof(std::uintptr_t) + 1] = {};
    std::to_chars(digits, digits + sizeof digits - 1, reinterpret_cast<std::uintptr_t>(handle), 16);
    return digits;
}

NativeControl nativeControl(HWND control) {
    NativeControl native{};
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    native.className = name;
    native.extendedStyle = static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE));
    native.style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    native.controlId = GetDlgCtrlID(control);
    native.parent = GetParent(control);
    GetWindowRect(control, &native.place);
    MapWindowPoints(nullptr, native.parent, reinterpret_cast<POINT*>(&native.place), 2);
    char text[256] = {};
    GetWindowTextA(control, text, sizeof text);
    native.text = text;
    native.hasFont = SendMessageA(control, WM_GETFONT, 0, 0) != 0;
    return native;
}

namespace {
std::map<HWND, Creation> creations;

LRESULT CALLBACK recordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA& args = *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        const bool namedClass = (reinterpret_cast<ULONG_PTR>(args.lpszClass) >> 16) != 0;
        creations[reinterpret_cast<HWND>(wParam)] =
            Creation{namedClass ? args.lpszClass : "#atom",
                     args.dwExStyle,
                     static_cast<DWORD>(args.style),
                     args.lpszName == nullptr ? "" : args.lpszName,
                     args.x,
                     args.y,
                     args.cx,
                     args.cy,
                     args.hwndParent,
                     reinterpret_cast<INT_PTR>(args.hMenu),
                     args.hInstance};
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void expectCreation(HWND control, const Creation& expected) {
    SCOPED_TRACE("creation of " + expected.className);
    const auto found = creations.find(control);
    ASSERT_NE(found, creations.end());
    const Creation& actual = found->second;
    EXPECT_EQ(actual.className, expected.className);
    EXPECT_EQ(actual.extendedStyle, expected.extendedStyle);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.parent, expected.parent);
    EXPECT_EQ(actual.controlId, expected.controlId);
    EXPECT_EQ(actual.instance, expected.instance);
}

void ToolkitTest::SetUp() {
    // Without a manifest naming Common Controls 6.0 the list view and status bar classes come
    // from loading the library, which registers them.
    LoadLibraryA("comctl32.dll");
    resetEventState();
    resetIds();
    suppressEvents = false;
    creations.clear();
    creationHook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
    functionCalls.clear();
    activateCalls.clear();
    static int windowCount = 0;
    className = "VantrelToolkitTest" + std::to_string(++windowCount);
    window = std::make_unique<Window>();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->create(GetModuleHandleA(nullptr), className, "Toolkit test", 600, 400));
    testing::internal::GetCapturedStdout();
    window->show(SW_SHOW);
    pumpAll();
}

void ToolkitTest::TearDown() {
    UnhookWindowsHookEx(creationHook);
    window.reset();
    pumpAll();
    releaseMessageFont();
    UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
    resetEventState();
}

}  // namespace VTR::GUI::Testing
