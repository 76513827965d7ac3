#pragma once

#include <windows.h>

#include "gui/edit.h"
#include "gui/label.h"

namespace VTR {

extern GUI::Label* portLabel;
extern GUI::Edit* portEdit;
extern GUI::Label* webPortLabel;
extern GUI::Edit* webPortEdit;
extern GUI::Label* webPortHint;

// How long the typing in the port field pauses before what it holds is applied (1 s; tests
// that type slowly under load lengthen it).
extern UINT portPauseMs;

void createSettingsPage();
// The web port's row of the Settings page, built after every older control so that their ids
// keep their numbers.
void createWebPortField();

// Runs on each change the user makes to the port field: applies nothing yet, only waits for
// the typing to pause.
void portEditFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs when the user has finished with the port field (Enter, focus loss or a pause in the
// typing): a port of 1 to 65534 that differs from the stored one is stored and saved, and
// the main loop then reopens the endpoint on it. Afterwards the field shows the stored port.
// When vantrel.ini cannot be written the port is used but the user is told it was not saved.
void applyPortEdit();

// Runs on each change to the web port field; applies after the typing pauses, as the port.
void webPortEditFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Stores and saves a web port of 0 (off) to 65535 that differs from the stored one; the loop
// then starts, moves or stops the web server. Afterwards the field shows the stored port.
void applyWebPortEdit();

}  // namespace VTR
