#pragma once

#include <windows.h>

#include "gui/combo_button.h"
#include "gui/list_view.h"

namespace VTR {

extern GUI::ListView* logListView;
extern GUI::ComboButton* logComboButton;

// Builds the log list and its level selector and from then on sends logMessage's lines there.
void createLogPage();

void logListViewFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void logComboButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Stops logging into the list and forgets it; for tests.
void resetLogPage();

}  // namespace VTR
