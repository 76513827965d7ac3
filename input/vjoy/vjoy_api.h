#pragma once

#include <cstdint>
#include <iterator>

#include "input/joystick_state.h"

namespace VTR {

// What GetVJDStatus answers for a device, with vJoy's own values.
enum class VjoyStatus { own = 0, free = 1, busy = 2, missing = 3, unknown = 4 };

// The axes a joystick state carries, by HID usage in state order: X, Y, Z, RX, RY, RZ and
// the two sliders, which stand for throttle and rudder.
inline constexpr std::uint32_t vjoyAxisUsages[] = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37};
static_assert(std::size(vjoyAxisUsages) == joystickAxisCount);
inline constexpr std::int32_t vjoyAxisMaximum = 0x8000;

// The calls of vJoy's feeder library that the joysticks make, in its own terms: devices and
// buttons count from 1, axes go by HID usage.
class VjoyApi {
public:
    virtual ~VjoyApi() = default;

    virtual bool enabled() = 0;
    virtual VjoyStatus status(unsigned device) = 0;
    virtual bool acquire(unsigned device) = 0;
    virtual void relinquish(unsigned device) = 0;
    virtual int buttonCount(unsigned device) = 0;
    virtual bool reset(unsigned device) = 0;
    virtual bool setButton(bool pressed, unsigned device, unsigned button) = 0;
    virtual bool axisExists(unsigned device, std::uint32_t usage) = 0;
    virtual bool setAxis(std::int32_t value, unsigned device, std::uint32_t usage) = 0;
};

}  // namespace VTR
