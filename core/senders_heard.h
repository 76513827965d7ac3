#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/input_report.h"
#include "net/sender.h"

namespace VTR {

// One sender as the loop last heard it.
struct HeardSender {
    Sender sender;
    bool allowed = false;
    std::uint8_t profileNumber = 0;
    // The latest input report's state; refused senders' reports leave it empty.
    std::uint16_t buttons = 0;
    std::uint8_t touchX = 0;
    std::uint8_t touchY = 0;
    std::int64_t lastHeard = 0;  // milliseconds on the loop's clock
    std::uint32_t datagrams = 0;
    // Input reports counted in the second that began at windowStart, and in the one before.
    std::int64_t windowStart = 0;
    int windowReports = 0;
    int previousWindowReports = 0;
};

// The senders heard lately, at most capacity of them: a new one replaces the one silent
// longest, so a flood of forged addresses cannot grow it.
class SendersHeard {
public:
    static constexpr std::size_t capacity = 16;

    // Notes a datagram; true when it changed the sender's buttons or touch point.
    bool record(const Sender& sender, const DatagramBytes& bytes, bool allowed, std::int64_t now);

    std::size_t size() const { return count; }
    const HeardSender& operator[](std::size_t row) const { return rows[row]; }
    // The row of sender, or size() when it is not in the table.
    std::size_t find(const Sender& sender) const;
    // Input reports in the latest whole second; 0 once the sender has been silent that long.
    static int reportsPerSecond(const HeardSender& heard, std::int64_t now);

    void clear() { count = 0; }

private:
    std::array<HeardSender, capacity> rows{};
    std::size_t count = 0;
};

}  // namespace VTR
