#include "gui/window_procedure.h"

#include <commctrl.h>

#include <cstdio>

#include "gui/dpi.h"
#include "gui/event.h"

namespace VTR::GUI {

namespace {

constexpr WORD clickedCode = 0;         // BN_CLICKED and menu commands
constexpr WORD selectionCode = 1;       // CBN_SELCHANGE, also accelerator commands
constexpr WORD editChangeCode = 0x300;  // EN_CHANGE
// The pages' timers on the main window have ids of their own.
constexpr UINT_PTR modalLoopTimer = 0x4D4C;

int lowWord(WPARAM value) {
    return static_cast<int>(value & 0xFFFF);
}

WORD highWord(WPARAM value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}

const Event* occupiedEntry(int id) {
    if (id >= eventMax || eventTable[id].object == nullptr) {
        return nullptr;
    }
    return &eventTable[id];
}

void dispatchCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    const int id = lowWord(wParam);
    if (id >= eventMax) {
        std::printf("Error: Increase eventMax Value to %i or higher!", id);
        std::fflush(stdout);
        return;
    }
    const Event* entry = occupiedEntry(id);
    if (entry == nullptr) {
        return;
    }
    const WORD code = highWord(wParam);
    const bool alwaysDelivered = code == clickedCode;
    const bool deliveredUnlessSuppressed = code == selectionCode || code == editChangeCode;
    if (alwaysDelivered || (deliveredUnlessSuppressed && !suppressEvents)) {
        entry->function(window, WM_COMMAND, wParam, lParam);
    }
}

void dispatchNotification(HWND window, WPARAM wParam, LPARAM lParam) {
    const Event* entry = occupiedEntry(lowWord(wParam));
    if (entry == nullptr) {
        return;
    }
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == LVN_ITEMACTIVATE) {
        entry->activateFunction(window, WM_NOTIFY, wParam, lParam);
    } else if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only the row that gains the selection counts; the one losing it is ignored.
        if ((change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0) {
            entry->function(window, WM_NOTIFY, wParam, lParam);
        }
    }
}

void openTrayMenu(HWND window) {
    HMENU bar = GetMenu(window);
    if (bar == nullptr) {
        return;
    }
    HMENU popUp = GetSubMenu(bar, 0);
    if (popUp == nullptr) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window);
    TrackPopupMenu(popUp, TPM_BOTTOMALIGN, cursor.x, cursor.y, 0, window, nullptr);
}

void handleTrayMouse(HWND window, LPARAM lParam) {
    switch (static_cast<UINT>(lParam)) {
        case WM_LBUTTONDOWN:
            ShowWindow(window, IsWindowVisible(window) ? SW_HIDE : SW_SHOW);
            break;
        case WM_RBUTTONDOWN:
        case WM_CONTEXTMENU:
            openTrayMenu(window);
            break;
        default:
            break;
    }
}

void CALLBACK modalLoopTick(HWND, UINT, UINT_PTR, DWORD) {
    if (modalLoopFunction != nullptr) {
        modalLoopFunction();
    }
}

// A menu's loop and a move or size loop dispatch the timer's messages but nothing of the
// program's own loop: the timer runs during exactly those loops.
void enterModalLoop(HWND window) {
    if (modalLoopFunction != nullptr) {
        SetTimer(window, modalLoopTimer, modalLoopIntervalMs, modalLoopTick);
    }
}

// Alt or F10 pressed and released alone; a mnemonic (Alt+F) carries its character instead.
bool opensMenuBarFromKeyboard(WPARAM wParam, LPARAM lParam) {
    return (wParam & 0xFFF0) == SC_KEYMENU && lParam == 0;
}

}  // namespace

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            dispatchCommand(window, wParam, lParam);
            return 0;
        case WM_NOTIFY:
            dispatchNotification(window, wParam, lParam);
            return 0;
        case WM_CLOSE:
            // The close box only hides: the program ends through File > Exit.
            ShowWindow(window, SW_HIDE);
            return 0;
        case WM_ENDSESSION:
            if (wParam != FALSE) {
                sessionEndFunction(window, message, wParam, lParam);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED:
            followDpiChange(window, lowWord(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case trayCallbackMessage:
            handleTrayMouse(window, lParam);
            return 0;
        case WM_ENTERMENULOOP:
        case WM_ENTERSIZEMOVE:
            enterModalLoop(window);
            return 0;
        case WM_EXITMENULOOP:
        case WM_EXITSIZEMOVE:
            KillTimer(window, modalLoopTimer);
            return 0;
        case WM_SYSCOMMAND:
            if (opensMenuBarFromKeyboard(wParam, lParam) && keepMenuBarClosedFunction != nullptr &&
                keepMenuBarClosedFunction()) {
                return 0;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace VTR::GUI
