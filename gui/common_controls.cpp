#include "gui/common_controls.h"

#include <windows.h>

#include <commctrl.h>

namespace VTR::GUI {

bool loadCommonControls() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
    return InitCommonControlsEx(&classes) != FALSE;
}

}  // namespace VTR::GUI
