#pragma once

#include "gui/label.h"

namespace VTR::GUI {

// A one-line edit field; each change the user makes reaches its handler.
class Edit : public Label {
public:
    using Label::Label;
    bool create(Object* parent) override;
};

}  // namespace VTR::GUI
