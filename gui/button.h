#pragma once

#include "gui/label.h"

namespace VTR::GUI {

// A push button; a click reaches its handler.
class Button : public Label {
public:
    using Label::Label;
    bool create(Object* parent) override;
};

}  // namespace VTR::GUI
