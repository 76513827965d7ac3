#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "input/uinput/evdev_event.h"
#include "input/uinput/uinput_api.h"

namespace VTR {

// The ids the virtual devices carry on the virtual bus; no maker has them.
inline constexpr std::uint16_t vantrelVendorId = 0x5654;
inline constexpr std::uint16_t vantrelJoystickProductId = 0x0001;
inline constexpr std::uint16_t vantrelKeyboardMouseProductId = 0x0002;
inline constexpr std::uint16_t vantrelPointerProductId = 0x0003;
inline constexpr std::uint16_t vantrelDeviceVersion = 0x0100;

// A setup with the name and ids of one of the virtual devices, and nothing on it yet.
inline UinputSetup vantrelDeviceSetup(std::string name, std::uint16_t product) {
    UinputSetup setup;
    setup.name = std::move(name);
    setup.bus = Evdev::busVirtual;
    setup.vendor = vantrelVendorId;
    setup.product = product;
    setup.version = vantrelDeviceVersion;
    return setup;
}

}  // namespace VTR
