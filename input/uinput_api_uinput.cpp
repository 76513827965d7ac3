/*
 * Makes and feeds virtual input devices through libevdev's uinput calls. create() fills a
 * temporary description from the setup, has libevdev build the kernel device from it and hands
 * that back as an opaque handle, which write() and destroy() turn into the libevdev pointer again.
 * Errors leave as positive errno values, with 0 for success; the API object itself holds no state.
 */
#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>

#include "input/uinput_api.h"

namespace VTR {

// Event types and codes are passed to libevdev unconverted, so a mismatch with the kernel headers
// must stop the build.
static_assert(Evdev::synchronise == EV_SYN && Evdev::key == EV_KEY && Evdev::relative == EV_REL &&
              Evdev::absolute == EV_ABS);
static_assert(Evdev::report == SYN_REPORT && Evdev::buttonLeft == BTN_LEFT &&
              Evdev::buttonRight == BTN_RIGHT && Evdev::buttonMiddle == BTN_MIDDLE);
// axisX and axisY serve relative and absolute devices alike, which works because REL_X equals
// ABS_X and REL_Y equals ABS_Y.
static_assert(Evdev::axisX == REL_X && Evdev::axisY == REL_Y && Evdev::axisX == ABS_X &&
              Evdev::axisY == ABS_Y);
static_assert(Evdev::busVirtual == BUS_VIRTUAL && Evdev::propertyPointer == INPUT_PROP_POINTER);

namespace {

constexpr const char* uinputPath = "/dev/uinput";

libevdev_uinput* toNative(UinputHandle handle) {
    return reinterpret_cast<libevdev_uinput*>(handle);
}

// Owns the description that the kernel device is made from; it is not needed afterwards.
class Description {
public:
    Description() : device(libevdev_new()) {}
    // Runs on every return from create(); libevdev_free() accepts null, so a failed libevdev_new()
    // needs no special case.
    ~Description() { libevdev_free(device); }
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;

    libevdev* get() const { return device; }

private:
    libevdev* device;  // owned
};

// False when libevdev refuses a code (it answers -1, with no reason).
bool enableAll(libevdev* device, const UinputSetup& setup) {
    bool enabled = true;
    for (const std::uint16_t code : setup.keys) {
        // Once a code is refused, && skips the remaining libevdev calls, here and in the loops
        // below.
        enabled = enabled && libevdev_enable_event_code(device, EV_KEY, code, nullptr) == 0;
    }
    for (const std::uint16_t code : setup.relativeAxes) {
        enabled = enabled && libevdev_enable_event_code(device, EV_REL, code, nullptr) == 0;
    }
    for (const UinputAxis& axis : setup.absoluteAxes) {
        // Zeroed first, so fuzz, flat and resolution are 0. libevdev needs this range for EV_ABS,
        // while keys and relative axes must pass null.
        input_absinfo range{};
        range.value = axis.value;
        range.minimum = axis.minimum;
        range.maximum = axis.maximum;
        enabled = enabled && libevdev_enable_event_code(device, EV_ABS, axis.code, &range) == 0;
    }
    for (const std::uint16_t property : setup.properties) {
        enabled = enabled && libevdev_enable_property(device, property) == 0;
    }
    return enabled;
}

class KernelUinputApi final : public UinputApi {
public:
    int probe() override {
        // Read and write, as libevdev opens it to make a device.
        const int descriptor = ::open(uinputPath, O_RDWR | O_CLOEXEC);
        if (descriptor < 0) {
            return errno;
        }
        ::close(descriptor);
        return 0;
    }

    UinputCreation create(const UinputSetup& setup) override {
        const Description description;
        if (description.get() == nullptr) {
            return {invalidUinputHandle, ENOMEM};
        }
        libevdev* device = description.get();
        libevdev_set_name(device, setup.name.c_str());
        libevdev_set_id_bustype(device, setup.bus);
        libevdev_set_id_vendor(device, setup.vendor);
        libevdev_set_id_product(device, setup.product);
        libevdev_set_id_version(device, setup.version);
        if (!enableAll(device, setup)) {
            return {invalidUinputHandle, EINVAL};
        }
        libevdev_uinput* made = nullptr;
        // In managed mode libevdev opens the uinput node itself and closes it on destroy. It fails
        // with a negative errno, hence the sign change below.
        const int result =
            libevdev_uinput_create_from_device(device, LIBEVDEV_UINPUT_OPEN_MANAGED, &made);
        if (result != 0) {
            return {invalidUinputHandle, -result};
        }
        return {reinterpret_cast<UinputHandle>(made), 0};
    }

    int write(UinputHandle handle, std::span<const EvdevEvent> events) override {
        for (const EvdevEvent& event : events) {
            // Events before a failed one have already gone out. No report is added, so the span
            // must carry its own SYN_REPORT for readers to get the events as a unit.
            const int result =
                libevdev_uinput_write_event(toNative(handle), event.type, event.code, event.value);
            if (result != 0) {
                return -result;
            }
        }
        return 0;
    }

    void destroy(UinputHandle handle) override { libevdev_uinput_destroy(toNative(handle)); }
};

}  // namespace

UinputApi& platformUinputApi() {
    static KernelUinputApi api;
    return api;
}

}  // namespace VTR
