#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdint>
#include <vector>

#include "net/interface_addresses.h"

namespace VTR {

std::vector<std::uint32_t> interfaceAddresses() {
    std::vector<std::uint32_t> addresses;
    ifaddrs* list = nullptr;  // owned until freeifaddrs
    if (getifaddrs(&list) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET &&
            (entry->ifa_flags & IFF_UP) != 0) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            addresses.push_back(ntohl(address->sin_addr.s_addr));
        }
    }
    freeifaddrs(list);
    return addresses;
}

}  // namespace VTR
