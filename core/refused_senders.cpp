/*
 * Counts refused datagrams per address in a fixed array and words the lines that report them. The
 * used entries are searched before the capacity check, so a listed address keeps its own count
 * even when the array is full.
 */
#include "core/refused_senders.h"

#include "core/address_policy.h"

namespace VTR {

RefusedSenders::Verdict RefusedSenders::refuse(std::uint32_t address) {
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].address == address) {
            ++entries[i].datagrams;
            return Verdict::counted;
        }
    }
    if (count == capacity) {
        // The old value is tested, so the first datagram past capacity gets the special verdict.
        // Unlisted addresses are not stored, so their repeats land here too.
        return pastCapacity++ == 0 ? Verdict::firstPastCapacity : Verdict::counted;
    }
    entries[count++] = Entry{address, 1};
    return Verdict::firstOfAddress;
}

std::uint32_t RefusedSenders::datagramsFrom(std::uint32_t address) const {
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].address == address) {
            return entries[i].datagrams;
        }
    }
    return 0;
}

std::string refusalMessage(const Sender& sender, const std::string& allowText) {
    const std::string address = addressText(sender.address);
    // The suggested line repeats the value in use, so pasting it keeps the senders already
    // allowed.
    const std::string allowed =
        allowText.empty() ? std::string(AddressPolicy::privateName) : allowText;
    return "Refused " + address + " port " + std::to_string(sender.port) +
           ": not allowed to send. To allow it, put this line in [Settings] of vantrel.ini: "
           "Allow=" +
           allowed + ", " + address;
}

std::string pastCapacityMessage() {
    return "Refused more than " + std::to_string(RefusedSenders::capacity) +
           " addresses; further ones are only counted";
}

void RefusedSenders::clear() {
    // Old entries stay in the array but out of reach, since searches stop at count.
    count = 0;
    pastCapacity = 0;
}

}  // namespace VTR
