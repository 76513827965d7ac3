#pragma once

#include <string>

#include "gui/label.h"

namespace VTR::GUI {

// A one-part status line that places itself along the bottom of the window.
class StatusBar : public Label {
public:
    using Label::Label;
    bool create(Object* parent) override;

    void setStatusText(const std::string& statusText);
    // Takes the new font and places itself again along the bottom edge.
    void followDpi() override;
};

}  // namespace VTR::GUI
