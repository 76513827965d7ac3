#pragma once

#include <vector>

namespace VTR {

// What a wake source asks the loop's wait to watch now.
struct WakeWatch {
    int descriptor = -1;    // a POSIX descriptor; -1 watches nothing
    bool writable = false;  // also end the wait when it can be written
    int timeoutMs = -1;     // run ready() after at most this long anyway; -1 never
};

// A connection besides the endpoint that ends the loop's wait when it has something to say,
// such as a session bus or an input server. Only the POSIX wait watches these.
class WakeSource {
public:
    virtual ~WakeSource() = default;

    // Asked before every wait, since what a connection waits for changes as it talks.
    virtual WakeWatch watch() = 0;
    // Run by the wait when the watch's descriptor is ready or its time is up. It must not
    // block; it may add or remove wake sources, itself included.
    virtual void ready() = 0;
};

// Adds source, which the caller keeps alive until it removes it; adding twice adds once.
void addWakeSource(WakeSource& source);
void removeWakeSource(WakeSource& source);

// The sources in the order they were added.
const std::vector<WakeSource*>& wakeSources();

}  // namespace VTR
