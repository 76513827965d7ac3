#include "gui/button.h"

namespace VTR::GUI {

bool Button::create(Object* newParent) {
    return createControl(newParent, 0, "BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE);
}

}  // namespace VTR::GUI
