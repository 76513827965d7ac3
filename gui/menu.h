#pragma once

#include "gui/event.h"
#include "gui/label.h"

namespace VTR::GUI {

// A window's menu bar; the native menu exists from construction.
class Menu : public Label {
public:
    Menu();
    // Sets the menu on the parent window; the result of attach.
    bool create(Object* parent) override;

    // Creates child in this menu and registers function (activation: voidFunction).
    bool append(Label* child, EventFunction function = voidFunction);
    // Shows the menu bar as it now is in the parent window.
    bool attach();
};

}  // namespace VTR::GUI
