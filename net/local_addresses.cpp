#include "net/local_addresses.h"

#include <algorithm>

#include "net/interface_addresses.h"

namespace VTR {

std::vector<std::uint32_t> localAddresses() {
    std::vector<std::uint32_t> addresses = interfaceAddresses();
    std::stable_partition(addresses.begin(), addresses.end(),
                          [](std::uint32_t address) { return address >> 24 != 127; });
    return addresses;
}

}  // namespace VTR
