#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/profile.h"

namespace VTR {

inline constexpr std::size_t layoutReplySize = 61;

// Byte 0 is the kind; byte 1 + k holds the low 8 bits of profile slot 20 + k.
using LayoutReply = std::array<std::uint8_t, layoutReplySize>;
inline constexpr std::size_t layoutReplyFirstSlot = 20;

LayoutReply buildLayoutReply(const Profile& profile);

}  // namespace VTR
