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
    // As Label's, with room for the box (or the radio circle) and the gap before the text.
    void fitToText(int leftmost = -1);
};

}  // namespace VTR::GUI
