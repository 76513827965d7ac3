#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VTR {

// An IPv4 block: the addresses whose top prefixLength bits equal those of network.
struct AddressBlock {
    std::uint32_t network = 0;  // host order, the bits below the prefix cleared
    int prefixLength = 32;

    bool contains(std::uint32_t address) const;
    friend bool operator==(const AddressBlock&, const AddressBlock&) = default;
};

// Which senders may drive this PC: "private" (loopback, the private ranges and link-local),
// "any", or a comma-separated list of addresses and CIDR blocks, which may name "private"
// among them. The handheld's protocol has no authentication, so its address is all there is.
class AddressPolicy {
public:
    static constexpr std::string_view privateName = "private";
    static constexpr std::string_view anyName = "any";

    // The default.
    static AddressPolicy privateRanges();
    static AddressPolicy everyone();
    // The policy a value of the Allow setting names, or none when it cannot be read.
    static std::optional<AddressPolicy> parse(std::string_view text);

    bool allows(std::uint32_t address) const;
    bool allowsEveryone() const { return any; }
    const std::vector<AddressBlock>& blocks() const { return allowed; }

    friend bool operator==(const AddressPolicy&, const AddressPolicy&) = default;

private:
    bool any = false;
    std::vector<AddressBlock> allowed;
};

// Dotted decimal, "192.168.1.20" for 0xC0A80114.
std::string addressText(std::uint32_t address);

}  // namespace VTR
