/*
 * Refits columns and page texts after a DPI change, working directly on the controls, so the pages
 * must have been built before it runs.
 */
#include "app/window_dpi.h"

#include <cstdio>

#include "app/about_page.h"
#include "app/handhelds_page.h"
#include "app/log_page.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/settings_page.h"

namespace VTR {

void windowDpiFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("windowDpiFunction()\n");
    categoryList->autosizeColumns();
    logListView->autosizeColumns();
    fitProfilePage();
    fitSettingsPage();
    fitAboutPage();
    fitHandheldsPage();
}

}  // namespace VTR
