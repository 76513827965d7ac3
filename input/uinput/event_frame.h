#pragma once

#include <cstdint>

#include "input/uinput/evdev_event.h"
#include "input/uinput/uinput_device.h"

namespace VTR {

// What the writes of a frame came to.
struct FrameWrites {
    bool wrote = false;  // some events reached the device
    int error = 0;       // the errno value of the first write that failed

    void add(const FrameWrites& other) {
        wrote = wrote || other.wrote;
        error = error != 0 ? error : other.error;
    }
};

// The events of one device's current frame, written together with one sync when it ends. A
// control that changes again within the frame (a tap's release after its press) ends the frame
// before its second change: readers take a frame as one state, and would miss the tap.
class EventFrame {
public:
    // Adds an event; where its control is in the frame already, or the frame is full, the
    // frame so far is written first.
    FrameWrites add(UinputDevice& device, std::uint16_t type, std::uint16_t code,
                    std::int32_t value);
    // Writes the frame with its sync, nothing when it is empty; the frame is empty afterwards
    // either way.
    FrameWrites end(UinputDevice& device);

private:
    EvdevBatch batch;
};

}  // namespace VTR
