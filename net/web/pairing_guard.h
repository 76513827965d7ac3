#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VTR {

// Counts the wrong codes each address offers: the fifth within a minute refuses that
// address for a minute. A bounded table: a new address replaces the one heard longest ago,
// so a flood of addresses cannot grow it.
class PairingGuard {
public:
    static constexpr int wrongCodesToRefuse = 5;
    static constexpr std::int64_t windowMs = 60 * 1000;
    static constexpr std::int64_t refusalMs = 60 * 1000;
    static constexpr std::size_t capacity = 32;

    enum class Verdict { counted, refusedNow };

    // Whether address is refused at now (milliseconds of a steady clock).
    bool refuses(std::uint32_t address, std::int64_t now) const;
    // Notes a wrong code; refusedNow when it was the one that made the address refused.
    Verdict wrongCode(std::uint32_t address, std::int64_t now);

private:
    struct Entry {
        std::uint32_t address = 0;
        // When the latest wrong codes came, oldest first once full: a sliding minute.
        std::array<std::int64_t, wrongCodesToRefuse> wrongAt{};
        int wrongCount = 0;
        std::int64_t refusedUntil = 0;
        std::int64_t lastSeen = 0;
        bool used = false;
    };
    Entry& entryOf(std::uint32_t address, std::int64_t now);

    std::array<Entry, capacity> entries{};
};

}  // namespace VTR
