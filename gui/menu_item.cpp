#include "gui/menu_item.h"

#include "gui/creation_failure.h"
#include "gui/trace.h"

namespace VTR::GUI {

MenuItem::MenuItem(const std::string& caption) : Label(caption, 0, 0, 0, 0) {}

bool MenuItem::create(Object* newParent) {
    if (!takeId(newParent)) {
        return false;
    }
    traceHandle("Parent:", getParentHandle());
    traceHandle("menuitem:", handle);
    traceText("text:", text);
    // Only exactly "-" is a separator; it takes an id all the same.
    const UINT kind = text == "-" ? MF_SEPARATOR : MF_STRING;
    if (AppendMenuA(static_cast<HMENU>(getParentHandle()), kind, static_cast<UINT_PTR>(id),
                    text.c_str()) == FALSE) {
        reportCreationFailure("the menu item \"" + text + "\"");
        return false;
    }
    return true;
}

}  // namespace VTR::GUI
