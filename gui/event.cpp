#include "gui/event.h"

#include "core/log.h"

namespace VTR::GUI {

std::array<Event, eventMax> eventTable{};
int nextId = 0;
bool suppressEvents = true;
EventFunction sessionEndFunction = voidFunction;
EventFunction dpiChangeFunction = voidFunction;
LoopFunction modalLoopFunction = nullptr;
MenuBarQuestion keepMenuBarClosedFunction = nullptr;

void resetIds() {
    nextId = 1;
}

void voidFunction(HWND, UINT, WPARAM, LPARAM) {
    logMessage(3, "voidFunction()");
}

void resetEventState() {
    eventTable.fill(Event{});
    nextId = 0;
    suppressEvents = true;
    sessionEndFunction = voidFunction;
    dpiChangeFunction = voidFunction;
    modalLoopFunction = nullptr;
    keepMenuBarClosedFunction = nullptr;
}

}  // namespace VTR::GUI
