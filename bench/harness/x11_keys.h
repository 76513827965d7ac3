#pragma once

#include <array>
#include <cstdint>

#include "bench/harness/report.h"
#include "input/evdev_key_codes.h"
#include "input/us_scan_codes.h"

namespace VTR::Bench {

// Through the X server one focused client sees every server's keys, so each gets letters of
// its own: vantrel.exe 'A' + k, the native server 'N' + k, the reference F1 + k, the Winelib
// reference the digits and then ';', '=' and ','.
inline constexpr char nativeServerFirstKey = 'N';
inline constexpr std::uint8_t referenceXFirstKey = 0x70;  // F1
inline constexpr std::array<std::uint8_t, keysPerServer> winsockReferenceXKeys = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0xBA, 0xBB, 0xBC,
};

using KeycodeRun = std::array<unsigned, keysPerServer>;

// The X keycodes (evdev + 8) of the virtual keys, none of them extended.
inline KeycodeRun keycodesOf(const std::array<std::uint8_t, keysPerServer>& virtualKeys) {
    KeycodeRun keycodes{};
    for (std::size_t k = 0; k < keysPerServer; ++k) {
        keycodes[k] = evdevKeyCodeOf(usScanCodeOf(virtualKeys[k]), false) + 8u;
    }
    return keycodes;
}

// The same for the virtual keys firstKey + k.
inline KeycodeRun keycodesFrom(std::uint8_t firstKey) {
    std::array<std::uint8_t, keysPerServer> virtualKeys{};
    for (std::size_t k = 0; k < keysPerServer; ++k) {
        virtualKeys[k] = static_cast<std::uint8_t>(firstKey + k);
    }
    return keycodesOf(virtualKeys);
}

}  // namespace VTR::Bench
