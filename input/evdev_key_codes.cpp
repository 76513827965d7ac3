#include "input/evdev_key_codes.h"

#include <array>

namespace VTR {

namespace {

struct EvdevRow {
    std::uint8_t scanCode;
    std::uint16_t evdevCode;
};

// Without prefix, 0x01..0x53 are the evdev codes themselves; these are the keys above them.
constexpr EvdevRow plainRows[] = {
    {0x54, 99},               // SysRq (Alt+Print Screen)
    {0x56, 86},               // the key between left Shift and Z
    {0x57, 87},  {0x58, 88},  // F11, F12
    {0x59, 117},              // keypad =
    {0x63, 138},              // Help
    {0x64, 183}, {0x65, 184}, {0x66, 185}, {0x67, 186}, {0x68, 187}, {0x69, 188},
    {0x6A, 189}, {0x6B, 190}, {0x6C, 191}, {0x6D, 192}, {0x6E, 193}, {0x76, 194},  // F13..F24
    {0x70, 93},               // Katakana/Hiragana
    {0x73, 89},               // Ro
    {0x77, 91},  {0x78, 90},  // Hiragana, Katakana
    {0x79, 92},  {0x7B, 94},  // Henkan, Muhenkan
    {0x7D, 124},              // Yen
    {0x7E, 121},              // keypad comma
};

// Windows marks Num Lock as extended (E0 45); E0 46 is Break, which evdev calls Cancel.
constexpr EvdevRow extendedRows[] = {
    {0x10, 165}, {0x19, 163}, {0x1C, 96},  {0x1D, 97},  {0x20, 113}, {0x21, 140}, {0x22, 164},
    {0x24, 166}, {0x2E, 114}, {0x30, 115}, {0x32, 172}, {0x35, 98},  {0x37, 99},  {0x38, 100},
    {0x45, 69},  {0x46, 223}, {0x47, 102}, {0x48, 103}, {0x49, 104}, {0x4B, 105}, {0x4D, 106},
    {0x4F, 107}, {0x50, 108}, {0x51, 109}, {0x52, 110}, {0x53, 111}, {0x5B, 125}, {0x5C, 126},
    {0x5D, 127}, {0x5E, 116}, {0x5F, 142}, {0x63, 143}, {0x65, 217}, {0x66, 156}, {0x67, 173},
    {0x68, 128}, {0x69, 159}, {0x6A, 158}, {0x6B, 157}, {0x6C, 155}, {0x6D, 226},
};

using EvdevTable = std::array<std::uint16_t, 128>;

constexpr EvdevTable plainCodes = [] {
    EvdevTable codes{};
    for (std::uint8_t scan = 0x01; scan <= 0x53; ++scan) {
        codes[scan] = scan;
    }
    for (const EvdevRow& row : plainRows) {
        codes[row.scanCode] = row.evdevCode;
    }
    return codes;
}();

constexpr EvdevTable extendedCodes = [] {
    EvdevTable codes{};
    for (const EvdevRow& row : extendedRows) {
        codes[row.scanCode] = row.evdevCode;
    }
    return codes;
}();

}  // namespace

std::uint16_t evdevKeyCodeOf(std::uint16_t scanCode, bool extended) {
    if (scanCode >= plainCodes.size()) {
        return 0;
    }
    return extended ? extendedCodes[scanCode] : plainCodes[scanCode];
}

}  // namespace VTR
