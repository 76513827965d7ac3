/*
 * Checks the translation from a PC set 1 scan code, with its E0 prefix given as a separate flag,
 * to a Linux evdev key code. It is one table run through one function, and a result of 0 means
 * that no key has the code.
 */
#include "input/evdev_key_codes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VTR {
namespace {

TEST(EvdevKeyCodes, SetOneCodesWithAndWithoutPrefix) {
    struct Case {
        std::uint16_t scanCode;
        bool extended;
        std::uint16_t evdevCode;
        const char* key;
    };
    // Without the prefix many codes keep their number, as 0x1E is 30, but with it the same code
    // can be another key: 0x1C is 28 plain and 96 behind E0. Num Lock gives 69 either way because
    // Windows marks it extended, and Print Screen is reached by two codes, E0 37 and 54. Codes
    // from 0x80 up give 0, so a release bit or a prefix left inside the code is refused and not
    // masked off.
    const Case cases[] = {
        {0x01, false, 1, "Escape"},
        {0x1E, false, 30, "A"},
        {0x1C, false, 28, "Return"},
        {0x1C, true, 96, "keypad Enter"},
        {0x1D, false, 29, "left Ctrl"},
        {0x1D, true, 97, "right Ctrl"},
        {0x35, true, 98, "keypad /"},
        {0x37, false, 55, "keypad *"},
        {0x37, true, 99, "Print Screen"},
        {0x38, true, 100, "right Alt"},
        {0x45, false, 69, "Num Lock"},
        {0x45, true, 69, "Num Lock as Windows marks it"},
        {0x47, false, 71, "keypad 7"},
        {0x47, true, 102, "Home"},
        {0x48, true, 103, "Up"},
        {0x4B, true, 105, "Left"},
        {0x4D, true, 106, "Right"},
        {0x50, true, 108, "Down"},
        {0x53, false, 83, "keypad ."},
        {0x53, true, 111, "Delete"},
        {0x54, false, 99, "SysRq"},
        {0x56, false, 86, "the key between left Shift and Z"},
        {0x57, false, 87, "F11"},
        {0x58, false, 88, "F12"},
        {0x5B, true, 125, "left Windows"},
        {0x5C, true, 126, "right Windows"},
        {0x5D, true, 127, "Menu"},
        {0x64, false, 183, "F13"},
        {0x6E, false, 193, "F23"},
        {0x76, false, 194, "F24"},
        {0x20, true, 113, "Mute"},
        {0x22, true, 164, "Play/Pause"},
        {0x5F, true, 142, "Sleep"},
        {0x6D, true, 226, "Media"},
        {0x00, false, 0, "no scan code"},
        {0x00, true, 0, "E0 alone"},
        {0x55, false, 0, "unused code"},
        {0x1E, true, 0, "E0 1E: no key"},
        {0x7F, true, 0, "last code, E0"},
        {0x80, false, 0, "a release code"},
        {0xE01D, false, 0, "prefix inside the code"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evdevKeyCodeOf(c.scanCode, c.extended), c.evdevCode) << c.key;
    }
}

}  // namespace
}  // namespace VTR
