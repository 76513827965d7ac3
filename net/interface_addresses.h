#pragma once

#include <cstdint>
#include <vector>

namespace VTR {

// The platform's IPv4 addresses (host order) of interfaces that are up, in its own order.
std::vector<std::uint32_t> interfaceAddresses();

}  // namespace VTR
