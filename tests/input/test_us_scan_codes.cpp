/*
 * Checks usScanCodeOf against a fixed table of virtual keys and their scan codes on a US keyboard.
 * A result of 0 means that the value has no such key, which covers mouse buttons, joystick codes
 * and other values outside the keyboard.
 */
#include "input/us_scan_codes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VTR {
namespace {

TEST(UsScanCodes, KeysAtTheirUsPositions) {
    struct Case {
        std::uint16_t virtualKey;
        std::uint16_t scanCode;
        // Printed when a check fails, since the numbers alone do not show which key was meant.
        const char* key;
    };
    // Scan codes are not unique here: Control and Right Control both give 0x1D, and Pause and Num
    // Lock both give 0x45. The result alone therefore cannot be turned back into one virtual key.
    const Case cases[] = {
        {0x41, 0x1E, "A"},
        {0x5A, 0x2C, "Z"},
        {0x51, 0x10, "Q"},
        {0x30, 0x0B, "0"},
        {0x31, 0x02, "1"},
        {0x1B, 0x01, "Escape"},
        {0x0D, 0x1C, "Return (keypad Enter shares it)"},
        {0x26, 0x48, "Up, unprefixed"},
        {0x2E, 0x53, "Delete, unprefixed"},
        {0x11, 0x1D, "Control"},
        {0xA3, 0x1D, "Right Control, unprefixed"},
        {0xA5, 0x38, "Right Alt, unprefixed"},
        {0xA1, 0x36, "Right Shift"},
        {0x60, 0x52, "keypad 0"},
        {0x65, 0x4C, "keypad 5"},
        {0x6A, 0x37, "keypad *"},
        {0x6F, 0x35, "keypad /"},
        {0x6C, 0x00, "separator: no US key"},
        {0x13, 0x45, "Pause"},
        {0x90, 0x45, "Num Lock"},
        {0x2C, 0x54, "Print Screen as SysRq"},
        {0x03, 0x46, "Cancel (Ctrl+Break)"},
        {0x7A, 0x57, "F11"},
        {0x7C, 0x64, "F13"},
        {0x86, 0x6E, "F23"},
        {0x87, 0x76, "F24"},
        {0x5B, 0x5B, "left Windows"},
        {0x5F, 0x5F, "Sleep"},
        {0xAD, 0x20, "Volume Mute"},
        {0xB3, 0x22, "Play/Pause"},
        {0xBA, 0x27, "; :"},
        {0xC0, 0x29, "` ~"},
        {0xE2, 0x56, "the key between left Shift and Z"},
        {0xDF, 0x00, "OEM 8: no US key"},
        {0x01, 0x00, "left mouse button"},
        {0x15, 0x00, "Kana: no US key"},
        {0x00, 0x00, "no key"},
        {0xFF, 0x00, "255"},
        {0x100, 0x00, "a joystick code"},
        {0xFFFF, 0x00, "65535"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usScanCodeOf(c.virtualKey), c.scanCode) << c.key;
    }
}

}  // namespace
}  // namespace VTR
