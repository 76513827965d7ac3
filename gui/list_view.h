#pragma once

#include <string>

#include "gui/label.h"

namespace VTR::GUI {

// A single-selection report list without header; text is the header of column 0.
class ListView : public Label {
public:
    using Label::Label;
    bool create(Object* parent) override;

    // Inserts a column with that header, then sizes all columns.
    void addColumn(const std::string& header, int index);
    int getColumnCount();
    // Fits every column to the wider of its header and its contents.
    void autosizeColumns();
    // Appends a row; its index, or -1 when the list refuses it.
    int addItem(const std::string& itemText);
    // At most 255 characters; empty for a row or column that does not exist.
    std::string getItemText(int item, int subItem);
    void setItemText(const std::string& itemText, int item, int subItem);
    // The selected row, or -1.
    int getSelection();
    // Selects and focuses the row; the list's handler runs before this returns.
    void setSelection(int item);
    void setColumnHeader(bool visible);
};

}  // namespace VTR::GUI
