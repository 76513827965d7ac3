#pragma once

#include <cstdint>
#include <vector>

namespace VTR {

// This machine's IPv4 addresses (host order) on interfaces that are up, as a user types them
// into the handheld: the others first, loopback last. Empty when the system cannot say.
std::vector<std::uint32_t> localAddresses();

}  // namespace VTR
