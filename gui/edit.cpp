#include "gui/edit.h"

namespace VTR::GUI {

bool Edit::create(Object* newParent) {
    return createControl(newParent, WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
                         WS_CHILD | WS_VISIBLE | WS_BORDER);
}

}  // namespace VTR::GUI
