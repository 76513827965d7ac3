#include "input/uinput/device_description.h"

#include <cerrno>

namespace VTR {

namespace {

// False when libevdev refuses a code (it answers -1, with no reason).
bool enableAll(libevdev* device, const UinputSetup& setup) {
    bool enabled = true;
    for (const std::uint16_t code : setup.keys) {
        enabled = enabled && libevdev_enable_event_code(device, EV_KEY, code, nullptr) == 0;
    }
    for (const std::uint16_t code : setup.relativeAxes) {
        enabled = enabled && libevdev_enable_event_code(device, EV_REL, code, nullptr) == 0;
    }
    for (const UinputAxis& axis : setup.absoluteAxes) {
        input_absinfo range{};
        range.value = axis.value;
        range.minimum = axis.minimum;
        range.maximum = axis.maximum;
        range.fuzz = axis.fuzz;
        range.flat = axis.flat;
        enabled = enabled && libevdev_enable_event_code(device, EV_ABS, axis.code, &range) == 0;
    }
    for (const std::uint16_t property : setup.properties) {
        enabled = enabled && libevdev_enable_property(device, property) == 0;
    }
    return enabled;
}

}  // namespace

DeviceDescription::DeviceDescription(const UinputSetup& setup) : device(libevdev_new()) {
    if (device == nullptr) {
        failure = ENOMEM;
        return;
    }
    libevdev_set_name(device, setup.name.c_str());
    libevdev_set_id_bustype(device, setup.bus);
    libevdev_set_id_vendor(device, setup.vendor);
    libevdev_set_id_product(device, setup.product);
    libevdev_set_id_version(device, setup.version);
    if (!enableAll(device, setup)) {
        failure = EINVAL;
    }
}

}  // namespace VTR
