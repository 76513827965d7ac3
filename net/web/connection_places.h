#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

namespace VTR {

// The web server's places for connections. Paired phones have places of their own; the rest
// (a request not yet complete, the page being sent, an upgraded connection before its code)
// are limited per address and in total, so that idle or hostile hosts cannot keep a phone
// out. Used on the server's thread only, but for the count the tests read.
class ConnectionPlaces {
public:
    static constexpr int pairedLimit = 8;
    // A browser loading the page may hold three at once: the page's request, the WebSocket
    // and a connection it opened ahead in case it needs one.
    static constexpr int unpairedPerAddress = 4;
    static constexpr int unpairedLimit = 16;

    // One connection's place, given back when it goes, whichever way it ends.
    class Place {
    public:
        Place(ConnectionPlaces& places, std::uint32_t address) : owner(places), from(address) {}
        ~Place() { owner.giveBack(from, paired); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

        // Moves this place to the paired ones; false, and it stays unpaired, when they are full.
        bool pair();

    private:
        ConnectionPlaces& owner;
        std::uint32_t from;
        bool paired = false;
    };

    // A place for a new connection from address, or none when its address or all unpaired
    // connections are at their limit.
    std::unique_ptr<Place> take(std::uint32_t address);

    // Every place taken and not given back, paired or not.
    int open() const { return openCount.load(std::memory_order_relaxed); }

private:
    void giveBack(std::uint32_t address, bool paired);

    std::map<std::uint32_t, int> unpairedByAddress;
    int unpaired = 0;
    int paired = 0;
    std::atomic<int> openCount = 0;
};

}  // namespace VTR
