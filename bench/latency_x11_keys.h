#pragma once

#include <array>
#include <cstdint>

#include "bench/latency_report.h"
#include "input/evdev_key_codes.h"
#include "input/us_scan_codes.h"

namespace VTR::Bench {

// Through the X server one focused client sees every server's keys, so each gets letters of
// its own: vantrel.exe 'A' + k, the native server 'N' + k, the reference F1 + k.
inline constexpr char nativeServerFirstKey = 'N';
inline constexpr std::uint8_t referenceXFirstKey = 0x70;  // F1

using KeycodeRun = std::array<unsigned, keysPerServer>;

// The X keycodes (evdev + 8) of the virtual keys firstKey + k, none of them extended.
inline KeycodeRun keycodesFrom(std::uint8_t firstKey) {
    KeycodeRun keycodes{};
    for (std::size_t k = 0; k < keysPerServer; ++k) {
        const auto virtualKey = static_cast<std::uint16_t>(firstKey + k);
        keycodes[k] = evdevKeyCodeOf(usScanCodeOf(virtualKey), false) + 8u;
    }
    return keycodes;
}

}  // namespace VTR::Bench
