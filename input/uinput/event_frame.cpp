#include "input/uinput/event_frame.h"

namespace VTR {

FrameWrites EventFrame::add(UinputDevice& device, std::uint16_t type, std::uint16_t code,
                            std::int32_t value) {
    FrameWrites writes;
    if (batch.full() || batch.holds(type, code)) {
        writes = end(device);
    }
    batch.add(type, code, value);
    return writes;
}

FrameWrites EventFrame::end(UinputDevice& device) {
    if (batch.empty()) {
        return {};
    }
    batch.synchronise();
    const int error = device.write(batch.view());
    batch.clear();
    return {error == 0, error};
}

}  // namespace VTR
