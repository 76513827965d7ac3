#pragma once

#include "gui/label.h"

namespace VTR::GUI {

// A one-line edit field; each change the user makes reaches its handler.
class Edit : public Label {
public:
    using Label::Label;
    // Gives the field its own procedure back, so that a field outliving this object never
    // reaches it.
    ~Edit() override;
    bool create(Object* parent) override;

    // function runs when the user has finished an entry: Enter in the field, or the field
    // losing the keyboard focus. It gets the field's window and the message that ended the
    // entry. Only for a created field.
    void setDoneFunction(EventFunction function);

private:
    static LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC controlProcedure = nullptr;  // the edit control's own, which ours hands on to
    EventFunction doneFunction = nullptr;
};

}  // namespace VTR::GUI
