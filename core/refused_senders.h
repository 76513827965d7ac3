#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/sender.h"

namespace VTR {

// The addresses refused so far, each reported once; later datagrams are only counted. Bounded:
// past capacity new addresses are counted together, so forged ones cannot flood the log.
class RefusedSenders {
public:
    static constexpr std::size_t capacity = 64;

    enum class Verdict {
        firstOfAddress,     // report it
        firstPastCapacity,  // say once that further addresses are only counted
        counted,
    };

    Verdict refuse(std::uint32_t address);

    // Datagrams refused from address, counting the first.
    std::uint32_t datagramsFrom(std::uint32_t address) const;
    std::uint32_t datagramsPastCapacity() const { return pastCapacity; }
    void clear();

private:
    struct Entry {
        std::uint32_t address = 0;
        std::uint32_t datagrams = 0;
    };
    std::array<Entry, capacity> entries{};
    std::size_t count = 0;
    std::uint32_t pastCapacity = 0;
};

// The line that reports sender's first refused datagram and says how to allow it, given the
// Allow value in use (empty for the default).
std::string refusalMessage(const Sender& sender, const std::string& allowText);
// The line said once when the table is full.
std::string pastCapacityMessage();

}  // namespace VTR
