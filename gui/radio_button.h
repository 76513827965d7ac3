#pragma once

#include "gui/check_button.h"

namespace VTR::GUI {

// An automatic radio button; a click selects it and reaches its handler.
class RadioButton : public CheckButton {
public:
    using CheckButton::CheckButton;
    bool create(Object* parent) override;
};

}  // namespace VTR::GUI
