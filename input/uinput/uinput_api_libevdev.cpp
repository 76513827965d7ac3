#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <cerrno>

#include "input/uinput/device_description.h"
#include "input/uinput/uinput_api.h"

namespace VTR {

static_assert(Evdev::synchronise == EV_SYN && Evdev::key == EV_KEY && Evdev::relative == EV_REL &&
              Evdev::absolute == EV_ABS);
static_assert(Evdev::report == SYN_REPORT && Evdev::buttonLeft == BTN_LEFT &&
              Evdev::buttonRight == BTN_RIGHT && Evdev::buttonMiddle == BTN_MIDDLE);
static_assert(Evdev::axisX == REL_X && Evdev::axisY == REL_Y && Evdev::axisX == ABS_X &&
              Evdev::axisY == ABS_Y);
static_assert(Evdev::busVirtual == BUS_VIRTUAL && Evdev::propertyPointer == INPUT_PROP_POINTER);

namespace {

constexpr const char* uinputPath = "/dev/uinput";

libevdev_uinput* toNative(UinputHandle handle) {
    return reinterpret_cast<libevdev_uinput*>(handle);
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
        const DeviceDescription description(setup);
        if (description.error() != 0) {
            return {invalidUinputHandle, description.error()};
        }
        libevdev_uinput* made = nullptr;
        const int result = libevdev_uinput_create_from_device(description.get(),
                                                              LIBEVDEV_UINPUT_OPEN_MANAGED, &made);
        if (result != 0) {
            return {invalidUinputHandle, -result};
        }
        return {reinterpret_cast<UinputHandle>(made), 0};
    }

    int write(UinputHandle handle, std::span<const EvdevEvent> events) override {
        for (const EvdevEvent& event : events) {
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
