#pragma once

#include <string>

#include "gui/label.h"

namespace VTR::GUI {

// A drop-down list; choosing another entry reaches its handler unless events are suppressed.
class ComboButton : public Label {
public:
    ComboButton(int x, int y, int width, int height);
    bool create(Object* parent) override;

    // Adds an entry at the end; the first one added is selected at once. Returns its index.
    int append(const std::string& entry);
    void setSelection(int index);
    // The selected index, 0 when nothing is selected.
    int getSelection();
};

}  // namespace VTR::GUI
