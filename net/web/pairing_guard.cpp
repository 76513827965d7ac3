/*
 * Sorts an offered code into current, former or wrong, and keeps a record per address for the
 * wrong ones. judge passes a wrong code to wrongCode, which finds or claims the address's entry
 * through entryOf and may set its refusedUntil. judge does not look at refusals itself; refuses
 * answers that separately and changes nothing.
 */
#include "net/web/pairing_guard.h"

#include <algorithm>
#include <utility>

#include "net/web/pairing_code.h"

namespace VTR {

void PairingGuard::setCode(std::string newCode) {
    // Setting the same code again must not push out the former one.
    if (newCode != code) {
        formerCode = std::exchange(code, std::move(newCode));
    }
}

PairingGuard::Verdict PairingGuard::judge(std::uint32_t address, std::string_view offered,
                                          bool asText, std::int64_t now) {
    if (asText && codesMatch(offered, code)) {
        return Verdict::right;
    }
    // formerCode is empty until a code has been replaced, and an empty text would otherwise match
    // it.
    if (asText && !formerCode.empty() && codesMatch(offered, formerCode)) {
        return Verdict::formerCode;
    }
    return wrongCode(address, now);
}

bool PairingGuard::refuses(std::uint32_t address, std::int64_t now) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.used && entry.address == address && now < entry.refusedUntil;
    });
}

PairingGuard::Entry& PairingGuard::entryOf(std::uint32_t address, std::int64_t now) {
    for (Entry& entry : entries) {
        if (entry.used && entry.address == address) {
            return entry;
        }
    }
    Entry* oldest = &entries.front();
    for (Entry& entry : entries) {
        if (!entry.used) {
            oldest = &entry;
            break;
        }
        // A refused address is kept until its refusal ends, unless every entry is refused.
        const bool refused = now < entry.refusedUntil;
        const bool oldestRefused = now < oldest->refusedUntil;
        // A refused entry last seen at 100 stays while an unrefused one last seen at 500 is
        // replaced.
        if ((oldestRefused && !refused) ||
            (oldestRefused == refused && entry.lastSeen < oldest->lastSeen)) {
            oldest = &entry;
        }
    }
    *oldest = Entry{address, {}, 0, 0, now, true};
    return *oldest;
}

PairingGuard::Verdict PairingGuard::wrongCode(std::uint32_t address, std::int64_t now) {
    Entry& entry = entryOf(address, now);
    entry.lastSeen = now;
    if (entry.wrongCount == wrongCodesToRefuse) {
        std::rotate(entry.wrongAt.begin(), entry.wrongAt.begin() + 1, entry.wrongAt.end());
        --entry.wrongCount;
    }
    entry.wrongAt[static_cast<std::size_t>(entry.wrongCount++)] = now;
    // Wrong codes at 0, 20000, 40000, 55000 and 60000 are only counted, as 60000 - 0 reaches the
    // window; one more at 70000 drops the 0, and 70000 - 20000 is inside it, so the address is
    // refused until 130000.
    if (entry.wrongCount < wrongCodesToRefuse || now - entry.wrongAt.front() >= windowMs) {
        return Verdict::counted;
    }
    entry.wrongCount = 0;  // the minute's refusal starts the count afresh
    entry.refusedUntil = now + refusalMs;
    return Verdict::refusedNow;
}

}  // namespace VTR
