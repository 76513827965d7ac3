#include "app/main_window.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/about_page.h"
#include "app/file_menu.h"
#include "app/handhelds_page.h"
#include "app/key_assignment.h"
#include "app/layout.h"
#include "app/log_page.h"
#include "app/profile_page.h"
#include "app/settings_page.h"
#include "app/status_text.h"
#include "app/window_dpi.h"
#include "config/settings.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"
#include "gui/dpi.h"
#include "gui/event.h"
#include "gui/message_font.h"

namespace VTR {

namespace {
constexpr const char* windowClassName = "Vantrel";
constexpr int categoryListWidth = 80;
constexpr int categoryListHeight = 293 - layoutMargin;
constexpr int statusBarPlaceholder = 120;  // the bar moves itself to the bottom edge
}  // namespace

// Owns every control of the window; defined first so that it outlives mainWindow.
std::vector<std::unique_ptr<GUI::Label>> keptControls;

GUI::Window mainWindow;
GUI::Menu* menuBar = nullptr;
std::string portText = intToString(defaultPort);

GUI::ListView* categoryList = nullptr;
GUI::StatusBar* statusBar = nullptr;
GUI::TrayIcon* trayIcon = nullptr;
Group profileGroup{};
Group settingsGroup{};
Group logGroup{};
Group aboutGroup{};
Group handheldsGroup{};

namespace {
bool buildFailed = false;
}

void requireCreated(bool created) {
    buildFailed = buildFailed || !created;
}

GUI::Label* keepControl(std::unique_ptr<GUI::Label> control) {
    keptControls.push_back(std::move(control));
    return keptControls.back().get();
}

void createMenuBar() {
    menuBar = makeControl<GUI::Menu>();
}

int createMainWindow(HINSTANCE instance, int showCommand) {
    if (!mainWindow.create(instance, windowClassName, windowTitle, windowWidth, windowHeight)) {
        return 1;
    }
    buildFailed = false;
    categoryList = makeControl<GUI::ListView>("", layoutMargin, layoutMargin, categoryListWidth,
                                              categoryListHeight);
    appendToWindow(categoryList, categoryListViewFunction);
    categoryList->addItem("Profile");
    categoryList->addItem("Settings");
    categoryList->addItem("About");
    categoryList->addItem("Handhelds");

    createFileMenu();
    createProfilePage();
    createSettingsPage();
    createLogPage();
    createAboutPage();

    statusBar = makeControl<GUI::StatusBar>(connectionText(), 0, 0, statusBarPlaceholder,
                                            statusBarPlaceholder);
    appendToWindow(statusBar);
    trayIcon = makeControl<GUI::TrayIcon>("Vantrel");
    showTrayTip(settings->getPort());
    // Without a notification area there is no icon; the window still works.
    mainWindow.append(trayIcon);
    createHandheldsPage();
    createWebPortField();
    // Made after the pages above, so that each of their controls keeps its id.
    appendStartWithWindowsBox();
    appendPhonePageCode();
    appendMovedFilesLabel();
    GUI::dpiChangeFunction = windowDpiFunction;
    if (buildFailed) {
        trayIcon->remove();
        return 1;
    }

    mainWindow.show(showCommand);
    // The list reports the selection at once, so the Profile page is shown before this returns.
    categoryList->setSelection(0);
    GUI::suppressEvents = false;
    return 0;
}

void categoryListViewFunction(HWND, UINT, WPARAM, LPARAM lParam) {
    std::printf("categoryListViewFunction()\n");
    // The selection-change and activation records keep the row at the same place.
    const int row = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
    showGroup(profileGroup, row == 0);
    showGroup(settingsGroup, row == 1);
    showGroup(logGroup, false);
    showGroup(aboutGroup, row == 2);
    showHandheldsPage(row == 3);
}

void showGroup(const Group& group, bool show) {
    for (GUI::Label* control : group) {
        if (control != nullptr) {
            control->show(show ? SW_SHOWNORMAL : SW_HIDE);
        }
    }
}

void growWindow(int extra) {
    HWND window = mainWindow.getWindowHandle();
    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, GUI::scaled(windowHeight + extra),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    categoryList->setBounds(layoutMargin, layoutMargin, categoryListWidth,
                            categoryListHeight + extra);
    // The bar moves itself to the new bottom edge when told of the size; Wine leaves it
    // unpainted there until asked.
    SendMessageA(statusBar->getWindowHandle(), WM_SIZE, 0, 0);
    InvalidateRect(statusBar->getWindowHandle(), nullptr, TRUE);
}

void closeMainWindow() {
    if (trayIcon != nullptr) {
        trayIcon->remove();
    }
    mainWindow.destroy();
    GUI::releaseMessageFont();
}

void resetMainWindow() {
    closeMainWindow();
    std::destroy_at(&mainWindow);
    std::construct_at(&mainWindow);
    UnregisterClassA(windowClassName, GUI::moduleInstance);
    resetLogPage();
    resetHandheldsPage();
    assigningKey = false;
    keptControls.clear();
    menuBar = nullptr;
    portText = intToString(defaultPort);
    categoryList = nullptr;
    statusBar = nullptr;
    trayIcon = nullptr;
    for (Group* group : {&profileGroup, &settingsGroup, &logGroup, &aboutGroup, &handheldsGroup}) {
        group->fill(nullptr);
    }
    resetStatusText();
}

}  // namespace VTR
