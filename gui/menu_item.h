#pragma once

#include <string>

#include "gui/label.h"

namespace VTR::GUI {

// One command of a pop-up menu, or a separator when the caption is exactly "-"; its id is the
// command id.
class MenuItem : public Label {
public:
    explicit MenuItem(const std::string& caption);
    bool create(Object* parent) override;
};

}  // namespace VTR::GUI
