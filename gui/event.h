#pragma once

#include <windows.h>

#include <array>

namespace VTR::GUI {

class Object;

// A handler receives the main window, the message (WM_COMMAND or WM_NOTIFY) and its parameters.
using EventFunction = void (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One slot of the handler table; occupied when object is not null.
struct Event {
    Object* object = nullptr;
    EventFunction function = nullptr;
    EventFunction activateFunction = nullptr;
};

inline constexpr int eventMax = 200;

// Indexed by control id; written only by the append operations and setActivateFunction.
extern std::array<Event, eventMax> eventTable;

// The id the next successful create takes; 0 until resetIds.
extern int nextId;

// While true the window procedure drops selection-change and edit-change notifications.
extern bool suppressEvents;

// Called from the window procedure when the user's session ends (WM_ENDSESSION with a true
// wParam): the process may be ended as soon as it returns. voidFunction until one is set.
extern EventFunction sessionEndFunction;

// Called from the window procedure after a DPI change (WM_DPICHANGED, the new DPI in wParam)
// has given every control its new font and place, to fit what depends on text widths.
// voidFunction until one is set.
extern EventFunction dpiChangeFunction;

// Called every modalLoopIntervalMs while the main window runs a loop of its own inside one
// message (a menu, the menu bar's keyboard mode, the tray icon's menu, a move or a size), in
// which the program's loop cannot run. None until one is set.
using LoopFunction = void (*)();
extern LoopFunction modalLoopFunction;

// Asked when the main window's menu bar is about to take the keyboard after an Alt or F10
// pressed alone; true keeps it closed. None (it opens) until one is set.
using MenuBarQuestion = bool (*)();
extern MenuBarQuestion keepMenuBarClosedFunction;

// Makes ids start at 1.
void resetIds();

// The default handler: logs "voidFunction()" at level 3.
void voidFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts eventTable, nextId, suppressEvents, sessionEndFunction and the functions above back as
// at program start, so that tests never depend on each other's order; the program itself never
// calls it.
void resetEventState();

}  // namespace VTR::GUI
