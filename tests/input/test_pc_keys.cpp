/*
 * Checks what a PC keyboard sends for a Windows virtual key: its scan code, whether E0 comes
 * before it, and the Linux evdev key in the same place. A second table goes back from evdev keys
 * to scan codes. In both directions 0 stands for no key.
 */
#include "input/pc_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace VTR {
namespace {

TEST(PcKeys, MakeCodesOfAPcKeyboard) {
    struct Case {
        std::uint16_t virtualKey;
        bool e0;
        std::uint16_t scanCode;
        std::uint16_t evdevCode;
        const char* key;
    };
    // Scan codes alone are not unique: Left Ctrl and Right Ctrl share 0x1D and differ by E0. Pause
    // and Num Lock share 0x45 and both lack E0, so just their evdev keys, 119 and 69, tell them
    // apart. Print and Num Lock have no prefix here even though their injected records are marked
    // extended.
    const Case cases[] = {
        {0x41, false, 0x1E, 30, "A"},
        {0x0D, false, 0x1C, 28, "Return"},
        {0x25, true, 0x4B, 105, "Left"},
        {0x2E, true, 0x53, 111, "Delete"},
        {0x2C, true, 0x37, 99, "Print Screen"},
        {0x03, true, 0x46, 223, "Break"},
        {0x13, false, 0x45, 119, "Pause: E1 1D 45"},
        {0x90, false, 0x45, 69, "Num Lock"},
        {0x91, false, 0x46, 70, "Scroll Lock"},
        {0x6F, true, 0x35, 98, "keypad /"},
        {0x6A, false, 0x37, 55, "keypad *"},
        {0x60, false, 0x52, 82, "keypad 0"},
        {0xA2, false, 0x1D, 29, "left Ctrl"},
        {0xA3, true, 0x1D, 97, "right Ctrl"},
        {0xA4, false, 0x38, 56, "left Alt"},
        {0xA5, true, 0x38, 100, "right Alt"},
        {0x5B, true, 0x5B, 125, "left Windows"},
        {0x5C, true, 0x5C, 126, "right Windows"},
        {0x5D, true, 0x5D, 127, "Apps"},
        {0x5F, true, 0x5F, 142, "Sleep"},
        {0xA6, true, 0x6A, 158, "Browser Back"},
        {0xAC, true, 0x32, 172, "Browser Home"},
        {0xAD, true, 0x20, 113, "Volume Mute"},
        {0xAE, true, 0x2E, 114, "Volume Down"},
        {0xAF, true, 0x30, 115, "Volume Up"},
        {0xB3, true, 0x22, 164, "Play/Pause"},
        {0xB4, true, 0x6C, 155, "Mail"},
        {0xB6, true, 0x6B, 157, "Launch App 1 (My Computer)"},
        {0xB7, true, 0x21, 140, "Launch App 2 (Calculator)"},
        {0x2A, false, 0x00, 0, "Print: no PC key"},
        {0x6C, false, 0x00, 0, "separator: no PC key"},
        {0x00, false, 0x00, 0, "no key"},
        {0x100, false, 0x00, 0, "a joystick code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(hasE0Prefix(c.virtualKey), c.e0);
        EXPECT_EQ(pcScanCodeOf(c.virtualKey), c.scanCode);
        EXPECT_EQ(physicalEvdevKeyOf(c.virtualKey), c.evdevCode);
    }
}

TEST(PcKeys, TypingKeysBackToTheirScanCodes) {
    struct Case {
        std::uint16_t evdevCode;
        std::uint16_t scanCode;
    };
    // The way back covers keys whose code needs no prefix. Up (103) therefore gives 0, because its
    // 0x48 without E0 would be keypad 8. Keys 89 and 124 show that the numbers can differ: they
    // come back as 0x73 and 0x7D, which are 115 and 125.
    for (const Case c : {Case{30, 0x1E}, Case{21, 0x15}, Case{86, 0x56}, Case{89, 0x73},
                         Case{124, 0x7D}, Case{0, 0}, Case{103, 0}, Case{999, 0}}) {
        EXPECT_EQ(plainScanCodeOfEvdevKey(c.evdevCode), c.scanCode) << c.evdevCode;
    }
}

}  // namespace
}  // namespace VTR
