#pragma once

#include "gui/label.h"

namespace VTR::GUI {

// An automatic check box; a click toggles it and reaches its handler.
class CheckButton : public Label {
public:
    using Label::Label;
    bool create(Object* parent) override;

    // Sets the mark without a click notification.
    void setCheck(bool checked);
};

}  // namespace VTR::GUI
