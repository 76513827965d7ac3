#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/key_code.h"

namespace VTR {

// True exactly while a key capture runs.
extern bool assigningKey;

using KeyState = std::array<std::uint8_t, 256>;

// The lowest code held down in state (down bit set) that the capture may take, or -1; the
// mouse buttons 1, 2 and 4 and code 255 are never taken.
int findHeldKey(const KeyState& state);

// The highest joystick button number that a profile file can keep (JOY_16); the dispatch
// drives more, but a number without a name would be lost at the next Apply.
inline constexpr int lastStoredJoystickButton = 16;

// The code of the joystick button numbered by the field's digits: 256 + 0 to 16, an empty
// field meaning 0; nullopt for a number the profile file cannot keep.
std::optional<KeyCode> joystickButtonCode(const std::string& digits);

// What the mapping list shows for a code: its name, and where the joysticks are gamepads the
// pad's control beside a joystick button's ("JOY_00 (A / south)"). The profile keeps the code.
std::string mappingText(KeyCode code);

// Lets the joystick number field take at most the two digits a button number needs.
void limitJoystickEntry();

// Makes the captured codes follow keyboard layout changes made while the program runs, so
// that the key labelled Z is KEY_Z on a German layout set after the start too. Called once,
// on the thread of the window.
void followKeyboardLayoutChanges();

// The activation handler of the mapping list: locks the page and captures the next key held,
// mouse button or joystick button for the selected row; returns when the capture ends.
// While the joystick number field has the focus, keys typed there are left to it.
void profileListViewFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void cancelButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void joyButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void leftClickButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void middleClickButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void rightClickButtonFunction(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace VTR
