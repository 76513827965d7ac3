#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <set>

#include "config/key_names.h"
#include "input/us_scan_codes.h"

namespace VTR {
namespace {

// Wine builds its scan codes from the X server's keymap rather than a US layout table, and
// differs from Windows on these: it has no code for the keypad digits, F13..F24, Sleep, the
// browser and media keys, Erase EOF, Zoom and PA1; it gives the Japanese and Korean keys of the
// X keymap to Kana, Hanja, Convert and Nonconvert, and its own codes to Cancel, Print Screen,
// Help and OEM 8.
const std::set<std::uint32_t> wineDiffers = {
    0x03, 0x15, 0x19, 0x1C, 0x1D, 0x2C, 0x2F, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x83,
    0x84, 0x85, 0x86, 0x87, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE,
    0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xDF, 0xF9, 0xFB, 0xFD,
};

TEST(UsScanCodesUnderWine, MatchMapVirtualKeyForEveryOtherKeyName) {
    std::size_t compared = 0;
    for (const KeyNameRow& row : keyNameTable) {
        if (row.code == 0 || row.code > 0xFF || wineDiffers.contains(row.code)) {
            continue;
        }
        EXPECT_EQ(usScanCodeOf(static_cast<std::uint16_t>(row.code)),
                  MapVirtualKeyA(row.code, MAPVK_VK_TO_VSC))
            << row.name;
        ++compared;
    }
    EXPECT_EQ(compared, 118u);
}

}  // namespace
}  // namespace VTR
