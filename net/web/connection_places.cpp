/*
 * Keeps the tallies of open connections in step, so that openCount equals unpaired plus paired
 * after each operation. take adds an unpaired place, pair converts it, and a Place's destructor
 * gives it back. The owner must therefore outlive its places.
 */
#include "net/web/connection_places.h"

namespace VTR {

std::unique_ptr<ConnectionPlaces::Place> ConnectionPlaces::take(std::uint32_t address) {
    int& fromAddress = unpairedByAddress[address];
    if (fromAddress >= unpairedPerAddress || unpaired >= unpairedLimit) {
        // The lookup above inserts a zero for a new address; removing it keeps refused hosts from
        // growing the map.
        if (fromAddress == 0) {
            unpairedByAddress.erase(address);
        }
        return nullptr;
    }
    ++fromAddress;
    ++unpaired;
    ++openCount;
    return std::make_unique<Place>(*this, address);
}

bool ConnectionPlaces::Place::pair() {
    if (paired) {
        return true;
    }
    if (owner.paired >= pairedLimit) {
        return false;
    }
    paired = true;
    ++owner.paired;
    // The address may open a new unpaired connection in its stead.
    owner.giveBack(from, false);
    // giveBack lowered the count, but the connection is still open.
    ++owner.openCount;
    return true;
}

void ConnectionPlaces::giveBack(std::uint32_t address, bool wasPaired) {
    --openCount;
    if (wasPaired) {
        --paired;
        return;
    }
    --unpaired;
    if (const auto at = unpairedByAddress.find(address);
        at != unpairedByAddress.end() && --at->second == 0) {
        unpairedByAddress.erase(at);
    }
}

}  // namespace VTR
