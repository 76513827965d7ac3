#include "gui/menu_pop_up.h"

#include "gui/creation_failure.h"
#include "gui/registration.h"
#include "gui/trace.h"

namespace VTR::GUI {

MenuPopUp::MenuPopUp(const std::string& caption) : Label(caption, 0, 0, 0, 0) {
    handle = CreatePopupMenu();
}

bool MenuPopUp::create(Object* newParent) {
    if (!takeId(newParent)) {
        return false;
    }
    traceHandle("Parent:", getParentHandle());
    traceHandle("menupopup:", handle);
    traceText("text:", text);
    if (handle == nullptr ||
        AppendMenuA(static_cast<HMENU>(getParentHandle()), MF_POPUP,
                    reinterpret_cast<UINT_PTR>(handle), text.c_str()) == FALSE) {
        reportCreationFailure("the menu \"" + text + "\"");
        return false;
    }
    return true;
}

bool MenuPopUp::append(Label* child, EventFunction function) {
    return registerChild(this, child, function, voidFunction);
}

}  // namespace VTR::GUI
