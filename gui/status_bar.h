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
};

}  // namespace VTR::GUI
