#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VTR::Bench {

// Report i of a run holds only the turbo bit of button i mod 13, so every report makes exactly
// one key event of its own, whatever came before: a lost datagram is a missing event, never a
// merged one. The buttons are listed in the order translate visits them.
inline constexpr std::array<std::uint16_t, 13> turboButtons = {
    0x0001, 0x0002, 0x0400, 0x0800, 0x0200, 0x0100, 0x0008,
    0x0004, 0x2000, 0x0040, 0x0080, 0x0020, 0x0010,
};
inline constexpr std::size_t keysPerServer = turboButtons.size();

// The server under test maps button k to 'A' + k, the reference server to 'N' + k, so one
// hook tells the two apart.
inline constexpr std::uint8_t serverFirstKey = 'A';
inline constexpr std::uint8_t referenceFirstKey = 'N';

inline constexpr std::size_t reportSize = 11;
using ReportBytes = std::array<std::uint8_t, reportSize>;

// Profile 0, no button held, one turbo bit.
inline ReportBytes reportFor(std::size_t index) {
    const std::uint16_t turbo = turboButtons[index % keysPerServer];
    ReportBytes bytes{};
    bytes[0] = 0x30;
    bytes[4] = static_cast<std::uint8_t>(turbo & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(turbo >> 8);
    return bytes;
}

// The identity of a key event within a run: which button's key, 0..12, or -1 for none.
inline int keyIndexOf(std::uint8_t virtualKey, std::uint8_t firstKey) {
    const int index = virtualKey - firstKey;
    return index >= 0 && index < static_cast<int>(keysPerServer) ? index : -1;
}

}  // namespace VTR::Bench
