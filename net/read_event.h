#pragma once

#include <utility>

#include "net/socket_api.h"

namespace VTR {

// Owns the read event of the seam that created it (none where the platform watches the
// socket itself) and closes it through that seam.
class ReadEvent {
public:
    ReadEvent(SocketApi& api, EventHandle event) : seam(&api), handle(event) {}
    ~ReadEvent() { reset(); }
    ReadEvent(const ReadEvent&) = delete;
    ReadEvent& operator=(const ReadEvent&) = delete;

    EventHandle get() const { return handle; }  // noEvent when none is held
    void reset() {
        if (handle != noEvent) {
            seam->closeReadEvent(std::exchange(handle, noEvent));
        }
    }

private:
    SocketApi* seam = nullptr;  // not owned
    EventHandle handle = noEvent;
};

}  // namespace VTR
