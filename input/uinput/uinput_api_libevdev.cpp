#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>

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

    // One write(2) per batch, which the kernel takes event by event: a frame costs one call.
    int write(UinputHandle handle, std::span<const EvdevEvent> events) override {
        const int descriptor = libevdev_uinput_get_fd(toNative(handle));
        while (!events.empty()) {
            std::array<input_event, EvdevBatch::capacity> native{};
            const std::size_t count = std::min(events.size(), native.size());
            for (std::size_t i = 0; i < count; ++i) {
                native[i].type = events[i].type;
                native[i].code = events[i].code;
                native[i].value = events[i].value;
            }
            const std::size_t bytes = count * sizeof(input_event);
            const ssize_t written = ::write(descriptor, native.data(), bytes);
            if (written < 0) {
                return errno;
            }
            if (static_cast<std::size_t>(written) != bytes) {
                return EIO;  // the kernel stopped at an event it could not take
            }
            events = events.subspan(count);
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
