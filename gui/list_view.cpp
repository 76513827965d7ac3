#include "gui/list_view.h"

#include <commctrl.h>

#include <cstring>

namespace VTR::GUI {

namespace {
constexpr std::size_t itemTextSize = 256;
constexpr WORD autosizeToHeader = 0xFFFE;  // LVSCW_AUTOSIZE_USEHEADER in a 16-bit word
}  // namespace

bool ListView::create(Object* newParent) {
    const bool created =
        createControl(newParent, WS_EX_CLIENTEDGE, WC_LISTVIEWA, text.c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                          LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER);
    if (!created) {
        return false;
    }
    addColumn(text, 0);
    autosizeColumns();
    return true;
}

void ListView::addColumn(const std::string& header, int index) {
    std::string headerText = header;  // the record wants a mutable pointer
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.pszText = headerText.data();
    column.iSubItem = index;
    SendMessageA(getWindowHandle(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
    autosizeColumns();
}

int ListView::getColumnCount() {
    int count = 0;
    for (;; ++count) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        if (SendMessageA(getWindowHandle(), LVM_GETCOLUMNA, static_cast<WPARAM>(count),
                         reinterpret_cast<LPARAM>(&column)) == 0) {
            return count;
        }
    }
}

void ListView::autosizeColumns() {
    const int count = getColumnCount();
    for (int column = 0; column < count; ++column) {
        SendMessageA(getWindowHandle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                     autosizeToHeader);
    }
}

int ListView::addItem(const std::string& itemText) {
    HWND list = getWindowHandle();
    std::string rowText = itemText;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    item.iSubItem = 0;
    item.pszText = rowText.data();
    suppressEvents = true;
    const auto index =
        static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    suppressEvents = false;
    return index;
}

std::string ListView::getItemText(int itemIndex, int subItem) {
    char buffer[itemTextSize] = {};
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(itemTextSize);
    SendMessageA(getWindowHandle(), LVM_GETITEMTEXTA, static_cast<WPARAM>(itemIndex),
                 reinterpret_cast<LPARAM>(&item));
    return std::string(buffer, strnlen(buffer, itemTextSize - 1));
}

void ListView::setItemText(const std::string& itemText, int itemIndex, int subItem) {
    std::string cellText = itemText;
    LVITEMA item{};
    item.iSubItem = subItem;
    item.pszText = cellText.data();
    SendMessageA(getWindowHandle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(itemIndex),
                 reinterpret_cast<LPARAM>(&item));
}

int ListView::getSelection() {
    return static_cast<int>(
        SendMessageA(getWindowHandle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::setSelection(int itemIndex) {
    LVITEMA item{};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(getWindowHandle(), LVM_SETITEMSTATE, static_cast<WPARAM>(itemIndex),
                 reinterpret_cast<LPARAM>(&item));
}

void ListView::setColumnHeader(bool visible) {
    DWORD style = getStyle() & ~static_cast<DWORD>(LVS_NOCOLUMNHEADER);
    if (!visible) {
        style |= LVS_NOCOLUMNHEADER;
    }
    setStyle(style);
}

}  // namespace VTR::GUI
