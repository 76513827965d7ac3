#include "gui/menu.h"

#include "gui/registration.h"
#include "gui/trace.h"

namespace VTR::GUI {

Menu::Menu() : Label("", 0, 0, 0, 0) {
    handle = CreateMenu();
}

bool Menu::create(Object* newParent) {
    if (!takeId(newParent)) {
        return false;
    }
    traceHandle("Parent:", getParentHandle());
    traceHandle("menu:", handle);
    return attach();
}

bool Menu::append(Label* child, EventFunction function) {
    return registerChild(this, child, function, voidFunction);
}

bool Menu::attach() {
    traceHandle("Parent:", getParentHandle());
    traceHandle("menu:", handle);
    return SetMenu(static_cast<HWND>(getParentHandle()), getMenuHandle()) != FALSE;
}

}  // namespace VTR::GUI
