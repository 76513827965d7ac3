#include "gui/menu.h"

#include "gui/creation_failure.h"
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
    // A null menu would take the window's menu bar away and still succeed.
    if (handle == nullptr ||
        SetMenu(static_cast<HWND>(getParentHandle()), getMenuHandle()) == FALSE) {
        reportCreationFailure("the menu bar");
        return false;
    }
    return true;
}

}  // namespace VTR::GUI
