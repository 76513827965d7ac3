#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "qr/qr_tables.h"

namespace VTR::Qr {

// A QR code symbol: size x size modules, row by row, without its quiet zone.
struct Symbol {
    int version = 0;  // 0: the text did not fit
    int mask = 0;
    int size = 0;
    std::vector<std::uint8_t> modules;  // 1 dark, 0 light

    bool dark(int x, int y) const {
        return modules[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(x)] != 0;
    }
};

// The modules a phone's reader needs around the symbol to find it.
inline constexpr int quietZone = 4;

inline constexpr int lowestPenaltyMask = -1;

// text's bytes in byte mode, in the smallest version from minVersion that holds them at
// level, with mask (0 to 7) or the mask of the lowest penalty; version 0 when even maxVersion
// is too small.
Symbol encode(std::string_view text, Level level, int minVersion = 1, int mask = lowestPenaltyMask);

}  // namespace VTR::Qr
