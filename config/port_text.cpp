/*
 * Checks the length first, which caps value at 99999 so that the sum cannot overflow, then the
 * range.
 */
#include "config/port_text.h"

namespace VTR {

namespace {
constexpr std::size_t maximumDigits = 5;
constexpr unsigned lowestPort = 1;
constexpr unsigned highestPort = 65534;
}  // namespace

std::optional<std::uint16_t> portFromText(std::string_view text) {
    if (text.empty() || text.size() > maximumDigits) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(digit - '0');
    }
    // Leading zeros pass ("00080" is 80), while "0" and "65535" are refused although both fit the
    // return type.
    if (value < lowestPort || value > highestPort) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace VTR
