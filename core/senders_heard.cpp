/*
 * Keeps a small table of recent senders and measures how fast each one reports. Each datagram goes
 * through record, which finds or claims a row, updates its counts and, for allowed senders,
 * compares the new input with the stored one. Time comes in as an argument, so callers must use
 * one clock throughout.
 */
#include "core/senders_heard.h"

namespace VTR {
namespace {
constexpr std::int64_t second = 1000;
}  // namespace

std::size_t SendersHeard::find(const Sender& sender) const {
    for (std::size_t row = 0; row < count; ++row) {
        if (rows[row].sender == sender) {
            return row;
        }
    }
    return count;
}

bool SendersHeard::record(const Sender& sender, const DatagramBytes& bytes, bool allowed,
                          std::int64_t now) {
    std::size_t row = find(sender);
    if (row == count) {
        if (count < capacity) {
            ++count;
        } else {
            // The newcomer takes over the longest-silent row, so a row number kept from earlier
            // may now mean another sender.
            row = 0;
            for (std::size_t other = 1; other < count; ++other) {
                if (rows[other].lastHeard < rows[row].lastHeard) {
                    row = other;
                }
            }
        }
        // Wipes what the row's previous sender left, which clear() does not do.
        rows[row] = HeardSender{};
        rows[row].sender = sender;
        rows[row].windowStart = now;
    }
    HeardSender& heard = rows[row];
    heard.allowed = allowed;
    heard.lastHeard = now;
    ++heard.datagrams;
    if (bytes[0] != inputReportKind) {
        return false;
    }
    if (now - heard.windowStart >= second) {
        // With windowStart at 0, a report at 1016 keeps the finished count, but one at 2500 stores
        // 0 because a whole second passed without reports.
        heard.previousWindowReports =
            now - heard.windowStart < 2 * second ? heard.windowReports : 0;
        heard.windowStart = now;
        heard.windowReports = 0;
    }
    ++heard.windowReports;
    const InputReport report = InputReport::decode(bytes);
    heard.profileNumber = report.profileNumber;
    if (!allowed) {
        return false;
    }
    const bool changed = report.buttons != heard.buttons || report.touchX != heard.touchX ||
                         report.touchY != heard.touchY;
    heard.buttons = report.buttons;
    heard.touchX = report.touchX;
    heard.touchY = report.touchY;
    return changed;
}

int SendersHeard::reportsPerSecond(const HeardSender& heard, std::int64_t now) {
    const std::int64_t elapsed = now - heard.windowStart;
    // Windows roll over only when a report arrives, so silence has to be detected here from the
    // elapsed time.
    if (elapsed >= 2 * second) {
        return 0;
    }
    return elapsed >= second ? heard.windowReports : heard.previousWindowReports;
}

}  // namespace VTR
