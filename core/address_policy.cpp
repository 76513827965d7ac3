#include "core/address_policy.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace VTR {
namespace {

constexpr std::array<AddressBlock, 5> privateBlocks{{
    {0x7F000000, 8},   // loopback
    {0x0A000000, 8},   // 10/8
    {0xAC100000, 12},  // 172.16/12
    {0xC0A80000, 16},  // 192.168/16
    {0xA9FE0000, 16},  // link-local
}};

std::uint32_t prefixMask(int prefixLength) {
    return prefixLength == 0 ? 0 : ~std::uint32_t{0} << (32 - prefixLength);
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// A decimal number of one to three digits without a leading zero (so "010" is not read as
// octal by one reader and decimal by another), at most limit.
std::optional<std::uint32_t> smallNumber(std::string_view text, std::uint32_t limit) {
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint32_t> dottedAddress(std::string_view text) {
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = part < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos) {
            return std::nullopt;
        }
        const auto octet = smallNumber(text.substr(0, dot), 255);
        if (!octet) {
            return std::nullopt;
        }
        address = address << 8 | *octet;
        text.remove_prefix(part < 3 ? dot + 1 : dot);
    }
    return address;
}

// "a.b.c.d" or "a.b.c.d/n"; host bits below the prefix are ignored, as routers do.
std::optional<AddressBlock> block(std::string_view text) {
    const std::size_t slash = text.find('/');
    const auto address = dottedAddress(text.substr(0, slash));
    if (!address) {
        return std::nullopt;
    }
    int prefixLength = 32;
    if (slash != std::string_view::npos) {
        const auto length = smallNumber(text.substr(slash + 1), 32);
        if (!length) {
            return std::nullopt;
        }
        prefixLength = static_cast<int>(*length);
    }
    return AddressBlock{*address & prefixMask(prefixLength), prefixLength};
}

}  // namespace

bool AddressBlock::contains(std::uint32_t address) const {
    return (address & prefixMask(prefixLength)) == network;
}

AddressPolicy AddressPolicy::privateRanges() {
    AddressPolicy policy;
    policy.allowed.assign(privateBlocks.begin(), privateBlocks.end());
    return policy;
}

AddressPolicy AddressPolicy::everyone() {
    AddressPolicy policy;
    policy.any = true;
    return policy;
}

std::optional<AddressPolicy> AddressPolicy::parse(std::string_view text) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, anyName)) {
        return everyone();
    }
    AddressPolicy policy;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        if (equalsIgnoringCase(item, privateName)) {
            policy.allowed.insert(policy.allowed.end(), privateBlocks.begin(), privateBlocks.end());
        } else if (const auto parsed = block(item)) {
            policy.allowed.push_back(*parsed);
        } else {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            return policy;
        }
        text.remove_prefix(comma + 1);
    }
}

bool AddressPolicy::allows(std::uint32_t address) const {
    return any || std::any_of(allowed.begin(), allowed.end(),
                              [address](const AddressBlock& b) { return b.contains(address); });
}

std::string addressText(std::uint32_t address) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += std::to_string((address >> shift) & 0xFF);
        if (shift > 0) {
            text += '.';
        }
    }
    return text;
}

}  // namespace VTR
