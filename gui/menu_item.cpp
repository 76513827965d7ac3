#include "gui/menu_item.h"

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
    return AppendMenuA(static_cast<HMENU>(getParentHandle()), kind, static_cast<UINT_PTR>(id),
                       text.c_str()) != FALSE;
}

}  // namespace VTR::GUI
