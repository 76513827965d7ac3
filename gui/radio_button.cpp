#include "gui/radio_button.h"

namespace VTR::GUI {

bool RadioButton::create(Object* newParent) {
    return createControl(newParent, 0, "BUTTON", text.c_str(),
                         WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON);
}

}  // namespace VTR::GUI
