#pragma once

#include <string>

#include "gui/event.h"
#include "gui/label.h"

namespace VTR::GUI {

// A pop-up menu hung on a menu bar under the caption text; the native menu exists from
// construction.
class MenuPopUp : public Label {
public:
    explicit MenuPopUp(const std::string& caption);
    bool create(Object* parent) override;

    // Creates child in this pop-up and registers function (activation: voidFunction).
    bool append(Label* child, EventFunction function = voidFunction);
};

}  // namespace VTR::GUI
