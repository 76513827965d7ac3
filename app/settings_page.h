#pragma once

#include <windows.h>

#include "gui/edit.h"
#include "gui/label.h"

namespace VTR {

extern GUI::Label* portLabel;
extern GUI::Edit* portEdit;

void createSettingsPage();

// Runs on each change the user makes to the port field: takes a port of 1 to 65534 and
// stores and saves it (the main loop then reopens the endpoint), else puts the last accepted
// text back. When vantrel.ini cannot be written the port is used but the user is told it
// was not saved.
void portEditFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR
