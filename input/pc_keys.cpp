#include "input/pc_keys.h"

#include <array>

#include "input/evdev_key_codes.h"
#include "input/us_scan_codes.h"

namespace VTR {

namespace {

constexpr std::uint16_t cancel = 0x03;
constexpr std::uint16_t pause = 0x13;
constexpr std::uint16_t snapshot = 0x2C;
constexpr std::uint16_t evdevPause = 119;
constexpr std::uint16_t scrollLockScanCode = 0x46;

constexpr std::array<bool, 256> e0Keys = [] {
    std::array<bool, 256> keys{};
    keys[cancel] = true;                               // Break: E0 46
    for (std::uint16_t vk = 0x21; vk <= 0x28; ++vk) {  // Page Up .. Down
        keys[vk] = true;
    }
    keys[snapshot] = true;                             // E0 37
    keys[0x2D] = keys[0x2E] = true;                    // Insert, Delete
    keys[0x5B] = keys[0x5C] = keys[0x5D] = true;       // Windows keys, Apps
    keys[0x5F] = true;                                 // Sleep
    keys[0x6F] = true;                                 // keypad /
    keys[0xA3] = keys[0xA5] = true;                    // right Ctrl, right Alt
    for (std::uint16_t vk = 0xA6; vk <= 0xB7; ++vk) {  // browser, volume, media, launch
        keys[vk] = true;
    }
    return keys;
}();

}  // namespace

bool hasE0Prefix(std::uint16_t virtualKey) {
    return virtualKey < e0Keys.size() && e0Keys[virtualKey];
}

std::uint16_t pcScanCodeOf(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case cancel:
            return scrollLockScanCode;
        case snapshot:
            return 0x37;  // the key's own code; 54 is what it sends with Alt held (SysRq)
        default:
            return usScanCodeOf(virtualKey);
    }
}

std::uint16_t physicalEvdevKeyOf(std::uint16_t virtualKey) {
    if (virtualKey == pause) {
        return evdevPause;
    }
    return evdevKeyCodeOf(pcScanCodeOf(virtualKey), hasE0Prefix(virtualKey));
}

std::uint16_t plainScanCodeOfEvdevKey(std::uint16_t evdevCode) {
    if (evdevCode == 0) {
        return 0;
    }
    for (std::uint16_t scan = 1; scan < 0x80; ++scan) {
        if (evdevKeyCodeOf(scan, false) == evdevCode) {
            return scan;
        }
    }
    return 0;
}

}  // namespace VTR
