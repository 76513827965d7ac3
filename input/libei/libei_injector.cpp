#include "input/libei/libei_injector.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "input/us_scan_codes.h"

namespace VTR {

namespace {

struct ButtonFlags {
    std::uint16_t down;
    std::uint16_t up;
    std::uint32_t code;
};
constexpr ButtonFlags buttonFlags[] = {
    {MouseFlag::leftDown, MouseFlag::leftUp, BTN_LEFT},
    {MouseFlag::rightDown, MouseFlag::rightUp, BTN_RIGHT},
    {MouseFlag::middleDown, MouseFlag::middleUp, BTN_MIDDLE},
};

constexpr std::uint16_t anyButton = MouseFlag::leftDown | MouseFlag::leftUp | MouseFlag::rightDown |
                                    MouseFlag::rightUp | MouseFlag::middleDown |
                                    MouseFlag::middleUp;

// The keymap the server sent for device, read from its shared memory; US places without one.
KeymapKeys keymapOf(const LibeiApi& api, ei_device* device) {
    ei_keymap* keymap = api.ei_device_keyboard_get_keymap(device);
    if (keymap == nullptr || api.ei_keymap_get_type(keymap) != EI_KEYMAP_TYPE_XKB) {
        return {};
    }
    const std::size_t size = api.ei_keymap_get_size(keymap);
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, api.ei_keymap_get_fd(keymap), 0);
    if (text == MAP_FAILED) {
        return {};
    }
    KeymapKeys keys(static_cast<const char*>(text), size);
    munmap(text, size);
    return keys;
}

}  // namespace

LibeiInjector::LibeiInjector(const LibeiApi& libei, int connection) : api(libei) {
    context = api.ei_new_sender(this);
    if (context == nullptr) {
        close(connection);
        disconnected = true;
        return;
    }
    api.ei_log_set_priority(context, EI_LOG_PRIORITY_ERROR);
    api.ei_configure_name(context, "Vantrel");
    // The context owns the descriptor from here, even when it refuses it.
    if (const int error = api.ei_setup_backend_fd(context, connection); error != 0) {
        loseConnection(std::strerror(-error));
    }
}

LibeiInjector::~LibeiInjector() {
    removeWakeSource(*this);
    for (const Device& device : devices) {
        api.ei_device_unref(device.device);
    }
    // libei 1.3 crashes releasing a context whose handshake the server has not finished, so
    // such a context (a desktop that never answered) is left to the process's end.
    if (context != nullptr && (handshaken || disconnected)) {
        api.ei_unref(context);
    }
}

WakeWatch LibeiInjector::watch() {
    return {disconnected ? -1 : api.ei_get_fd(context), false, -1};
}

void LibeiInjector::ready() {
    if (disconnected) {
        return;
    }
    api.ei_dispatch(context);
    while (ei_event* event = api.ei_get_event(context)) {
        take(event);
        api.ei_event_unref(event);
        if (disconnected) {
            break;
        }
    }
    if (disconnected && lostHandler) {
        const auto handler = std::move(lostHandler);
        lostHandler = nullptr;
        handler();  // may destroy this
    }
}

void LibeiInjector::take(ei_event* event) {
    switch (api.ei_event_get_type(event)) {
        case EI_EVENT_CONNECT:
            handshaken = true;
            break;
        case EI_EVENT_SEAT_ADDED:
            api.ei_seat_bind_capabilities(api.ei_event_get_seat(event), EI_DEVICE_CAP_POINTER,
                                          EI_DEVICE_CAP_POINTER_ABSOLUTE, EI_DEVICE_CAP_KEYBOARD,
                                          EI_DEVICE_CAP_BUTTON, nullptr);
            break;
        case EI_EVENT_DEVICE_ADDED:
            added(api.ei_event_get_device(event));
            break;
        case EI_EVENT_DEVICE_REMOVED:
            removed(api.ei_event_get_device(event));
            break;
        case EI_EVENT_DEVICE_RESUMED:
            for (Device& device : devices) {
                if (device.device == api.ei_event_get_device(event)) {
                    api.ei_device_start_emulating(device.device, ++sequence);
                    device.emulating = true;
                }
            }
            break;
        case EI_EVENT_DEVICE_PAUSED:
            for (Device& device : devices) {
                device.emulating =
                    device.emulating && device.device != api.ei_event_get_device(event);
            }
            break;
        case EI_EVENT_DISCONNECT:
            loseConnection("the desktop ended it");
            break;
        default:
            break;
    }
}

void LibeiInjector::added(ei_device* device) {
    devices.push_back({api.ei_device_ref(device), false});
    if (api.ei_device_has_capability(device, EI_DEVICE_CAP_KEYBOARD)) {
        keys = keymapOf(api, device);
    }
}

void LibeiInjector::removed(ei_device* device) {
    const auto found = std::find_if(devices.begin(), devices.end(),
                                    [device](const Device& own) { return own.device == device; });
    if (found == devices.end()) {
        return;
    }
    api.ei_device_unref(found->device);
    devices.erase(found);
}

LibeiInjector::Device* LibeiInjector::deviceWith(ei_device_capability capability) {
    for (Device& device : devices) {
        if (device.emulating && api.ei_device_has_capability(device.device, capability)) {
            return &device;
        }
    }
    return nullptr;
}

unsigned LibeiInjector::refused(unsigned& told, unsigned what, const char* text) {
    if ((told & what) == 0) {
        told |= what;
        std::fprintf(stderr, "the desktop's input server offers no %s: such input is dropped\n",
                     text);
    }
    return 0;
}

unsigned LibeiInjector::inject(const InputRecord& record) {
    if (disconnected) {
        return 0;
    }
    return record.type == InputType::keyboard ? sendKey(record.keyboard) : sendMouse(record.mouse);
}

unsigned LibeiInjector::sendKey(const KeyboardInput& keyboard) {
    Device* keyboardDevice = deviceWith(EI_DEVICE_CAP_KEYBOARD);
    if (keyboardDevice == nullptr) {
        return refused(toldMissing, EI_DEVICE_CAP_KEYBOARD, "keyboard");
    }
    const std::uint16_t key = keys.evdevKeyOf(keyboard);
    if (key == 0) {
        if (std::find(toldKeys.begin(), toldKeys.end(), keyboard.virtualKey) == toldKeys.end()) {
            toldKeys.push_back(keyboard.virtualKey);
            std::fprintf(stderr,
                         "virtual key 0x%02x is on no key of the desktop's keymap: it is dropped\n",
                         keyboard.virtualKey);
        }
        return 0;
    }
    ei_device* device = keyboardDevice->device;
    api.ei_device_keyboard_key(device, key, (keyboard.flags & KeyFlag::keyUp) == 0);
    api.ei_device_frame(device, api.ei_now(context));
    return 1;
}

unsigned LibeiInjector::sendMouse(const MouseInput& mouse) {
    const bool moves = (mouse.flags & MouseFlag::move) != 0;
    const bool absolute = moves && (mouse.flags & MouseFlag::absolute) != 0;
    const bool relative = moves && !absolute && (mouse.dx != 0 || mouse.dy != 0);
    const bool clicks = (mouse.flags & anyButton) != 0;
    Device* mover = nullptr;
    if (absolute) {
        mover = deviceWith(EI_DEVICE_CAP_POINTER_ABSOLUTE);
        if (mover == nullptr) {
            return refused(toldMissing, EI_DEVICE_CAP_POINTER_ABSOLUTE, "absolute pointer");
        }
    } else if (relative) {
        mover = deviceWith(EI_DEVICE_CAP_POINTER);
        if (mover == nullptr) {
            return refused(toldMissing, EI_DEVICE_CAP_POINTER, "pointer");
        }
    }
    // The buttons go with the motion when its device has them, so the record is one frame.
    Device* clicker = nullptr;
    if (clicks) {
        clicker =
            mover != nullptr && api.ei_device_has_capability(mover->device, EI_DEVICE_CAP_BUTTON)
                ? mover
                : deviceWith(EI_DEVICE_CAP_BUTTON);
        if (clicker == nullptr) {
            return refused(toldMissing, EI_DEVICE_CAP_BUTTON, "mouse buttons");
        }
    }
    if (absolute) {
        // The primary output is the device's first region.
        ei_region* region = api.ei_device_get_region(mover->device, 0);
        if (region == nullptr) {
            return refused(toldMissing, EI_DEVICE_CAP_POINTER_ABSOLUTE, "screen region");
        }
        const double width = api.ei_region_get_width(region);
        const double height = api.ei_region_get_height(region);
        const double x =
            std::clamp(mouse.dx, 0, normalisedMaximum) * (width - 1) / normalisedMaximum;
        const double y =
            std::clamp(mouse.dy, 0, normalisedMaximum) * (height - 1) / normalisedMaximum;
        api.ei_device_pointer_motion_absolute(mover->device, api.ei_region_get_x(region) + x,
                                              api.ei_region_get_y(region) + y);
    } else if (relative) {
        api.ei_device_pointer_motion(mover->device, mouse.dx, mouse.dy);
    }
    for (const ButtonFlags& button : buttonFlags) {
        if ((mouse.flags & button.down) != 0) {
            api.ei_device_button_button(clicker->device, button.code, true);
        }
        if ((mouse.flags & button.up) != 0) {
            api.ei_device_button_button(clicker->device, button.code, false);
        }
    }
    const std::uint64_t now = api.ei_now(context);
    if (mover != nullptr) {
        api.ei_device_frame(mover->device, now);
    }
    if (clicker != nullptr && clicker != mover) {
        api.ei_device_frame(clicker->device, now);
    }
    return 1;
}

std::uint16_t LibeiInjector::scanCodeOf(std::uint16_t virtualKey) {
    return usScanCodeOf(virtualKey);
}

void LibeiInjector::loseConnection(const char* why) {
    if (!disconnected) {
        std::fprintf(stderr, "lost the connection to the desktop's input server (%s)\n", why);
    }
    disconnected = true;
}

}  // namespace VTR
