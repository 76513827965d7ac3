#pragma once

#include <array>
#include <cstdint>

#include "core/input_report.h"

namespace VTR {

// A phone page's two analog sticks: kind, profile number, then left x, left y, right x,
// right y as signed bytes (y grows downwards). Only a paired web connection sends it; the
// handheld's reports have no field for a stick.
inline constexpr std::uint8_t stickReportKind = 0x32;
inline constexpr std::size_t stickReportSize = 6;
inline constexpr int stickReach = 127;  // a full deflection; -128 reads as -127

struct StickPosition {
    std::int8_t x = 0;
    std::int8_t y = 0;

    bool centred() const { return x == 0 && y == 0; }
    friend bool operator==(const StickPosition&, const StickPosition&) = default;
};

struct StickReport {
    std::uint8_t profileNumber = 0;
    std::array<StickPosition, 2> sticks{};  // left, right

    // From a datagram-sized message whose first byte is stickReportKind; a shorter one reads
    // as zero-padded, so its missing axes are centred.
    static StickReport decode(const DatagramBytes& bytes);

    friend bool operator==(const StickReport&, const StickReport&) = default;
};

}  // namespace VTR
