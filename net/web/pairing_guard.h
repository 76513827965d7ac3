#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VTR {

// Judges the codes connections offer and counts the wrong ones each address offers: the
// fifth within a minute refuses that address for a minute. The code that was right before
// the last new one is told apart and never counted, so a stale page cannot lock its own phone
// out. A bounded table: a new address replaces the one heard longest ago, so a flood of
// addresses cannot grow it.
class PairingGuard {
public:
    static constexpr int wrongCodesToRefuse = 5;
    static constexpr std::int64_t windowMs = 60 * 1000;
    static constexpr std::int64_t refusalMs = 60 * 1000;
    static constexpr std::size_t capacity = 32;

    enum class Verdict { right, formerCode, counted, refusedNow };

    // Pairs with code from now on; the code until now becomes the former one.
    void setCode(std::string code);
    // Judges a connection's first message (asText: whether it came as a text message).
    Verdict judge(std::uint32_t address, std::string_view offered, bool asText, std::int64_t now);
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

    std::string code;
    std::string formerCode;
    std::array<Entry, capacity> entries{};
};

}  // namespace VTR
