#pragma once

#include <cstdint>

namespace VTR {

// The UDP port handhelds send to unless vantrel.ini names another; the firewall's service
// "vantrel" opens this one.
inline constexpr std::uint16_t defaultPort = 9501;

}  // namespace VTR
