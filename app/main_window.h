#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "gui/list_view.h"
#include "gui/menu.h"
#include "gui/status_bar.h"
#include "gui/tray_icon.h"
#include "gui/window.h"

namespace VTR {

inline constexpr std::size_t groupSize = 8;
// A page's controls, shown and hidden together; unused slots stay null.
using Group = std::array<GUI::Label*, groupSize>;

inline constexpr const char* windowTitle = "Vantrel SVN r52";

extern GUI::Window mainWindow;
extern GUI::Menu* menuBar;
extern GUI::ListView* categoryList;
extern GUI::StatusBar* statusBar;
extern GUI::TrayIcon* trayIcon;
// The text of the last accepted port.
extern std::string portText;
extern Group profileGroup;
extern Group settingsGroup;
extern Group logGroup;
extern Group aboutGroup;
extern Group handheldsGroup;

// Hands the control to the list of controls that live until the process ends; the raw
// pointer stays valid that long.
GUI::Label* keepControl(std::unique_ptr<GUI::Label> control);

template <typename Control, typename... Arguments>
Control* makeControl(Arguments&&... arguments) {
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    Control* view = control.get();
    keepControl(std::move(control));
    return view;
}

// Marks the window's build failed unless created; the toolkit has said why on the error
// stream.
void requireCreated(bool created);

// Attaches control to the main window with function as its handler, as every page builder
// does; a control that cannot be created makes the build fail.
template <typename Control>
Control* appendToWindow(Control* control, GUI::EventFunction function = GUI::voidFunction) {
    requireCreated(mainWindow.append(control, function));
    return control;
}

// Makes the menu bar's native menu; the first thing the program does, before start-up. Not a
// static constructor: under Winelib those run before the Windows side of the process is ready,
// and a menu made then corrupts the heap now and again.
void createMenuBar();

// Builds the window with its pages, menu, status bar and tray icon; 0, or 1 when the window
// or one of its controls cannot be created (then it is not shown).
int createMainWindow(HINSTANCE instance, int showCommand);

// The page switch: shows the group of the selected category row, hides the others.
void categoryListViewFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void showGroup(const Group& group, bool show);

// Makes the window extra pixels (at designDpi) taller than its own height, or gives it its own
// height back with 0, for a page that needs the room while it shows.
void growWindow(int extra);

// The end of the windowed program: removes the tray icon, destroys the window with its
// controls and then frees the font they used.
void closeMainWindow();

// closeMainWindow, then puts the window's globals back as at program start (no menu bar), so
// that each test builds its own window; the program never calls it.
void resetMainWindow();

}  // namespace VTR
