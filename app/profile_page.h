#pragma once

#include <windows.h>

#include "core/client.h"
#include "gui/button.h"
#include "gui/check_button.h"
#include "gui/combo_button.h"
#include "gui/edit.h"
#include "gui/list_view.h"
#include "gui/radio_button.h"

namespace VTR {

extern GUI::RadioButton* profileRadioButton1;
extern GUI::RadioButton* profileRadioButton2;
extern GUI::RadioButton* profileRadioButton3;
extern GUI::CheckButton* checkButton1;
extern GUI::ComboButton* profileComboButton;
extern GUI::ListView* profileListView;
extern GUI::Button* applyButton;
extern GUI::Button* revertButton;
// The key-assignment controls: made hidden here, shown only while a key is captured.
extern GUI::Button* cancelButton;
extern GUI::Button* joyButton;
extern GUI::Edit* joyEdit;
extern GUI::Button* leftClickButton;
extern GUI::Button* middleClickButton;
extern GUI::Button* rightClickButton;
// What each of a phone's sticks drives; made after every other control of the window.
extern GUI::ComboButton* leftStickComboButton;
extern GUI::ComboButton* rightStickComboButton;

inline constexpr int profileNumberCount = 256;

void createProfilePage();
// The sticks' drop-down lists, on the Profile page; made last so every older control keeps
// its id.
void createStickControls();
// The Profile slot that a row of the mapping list shows: the 17 buttons, then the sticks'
// keys (up, down, left, right of the left stick, then of the right one).
std::size_t slotOfRow(int row);
// Fits the top row's buttons and the key list's columns to their texts in the window's font.
void fitProfilePage();

// The Client of the selected profile number; the fills keep it present.
Client& selectedClient();

// The fill: makes the selected profile's Client if it has none, reloads its file into the live
// Profile and shows that Profile.
void profileComboButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Writes the live Profile to its file and shows what the file now holds; when the file cannot
// be written, keeps the edits in place and says so on the status bar.
void applyButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void revertButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void profileRadioButton1Function(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void profileRadioButton2Function(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void profileRadioButton3Function(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void checkButton1Function(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void leftStickComboButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void rightStickComboButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR
