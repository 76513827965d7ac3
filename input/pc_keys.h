#pragma once

#include <cstdint>

namespace VTR {

// Whether the key a virtual-key code names sends its set-1 make code behind E0 on a PC
// keyboard (Microsoft's scan code table): the navigation block, right Ctrl and Alt, keypad /,
// Print Screen, Break, the Windows and Apps keys, Sleep and the browser, volume, media and
// launch keys. Num Lock and Pause are not among them (45 and E1 1D 45).
bool hasE0Prefix(std::uint16_t virtualKey);

// The set-1 scan code of the key a virtual-key code names on a US PC keyboard, without its E0
// prefix (Break's is Scroll Lock's 46); 0 when the keyboard has no such key.
std::uint16_t pcScanCodeOf(std::uint16_t virtualKey);

// The evdev key code of that key, KEY_PAUSE for Pause; 0 when there is none.
std::uint16_t physicalEvdevKeyOf(std::uint16_t virtualKey);

// The set-1 scan code of an evdev key outside the E0 half (the typing keys), 0 when it has none.
std::uint16_t plainScanCodeOfEvdevKey(std::uint16_t evdevCode);

}  // namespace VTR
