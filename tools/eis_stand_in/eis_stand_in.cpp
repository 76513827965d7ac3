#include "tools/eis_stand_in/eis_stand_in.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace VTR {

EisStandIn::EisStandIn(const Options& chosen) : options(chosen) {
    context = eis_new(nullptr);
    eis_log_set_priority(context, EIS_LOG_PRIORITY_ERROR);
    if (eis_setup_backend_fd(context) != 0) {
        std::abort();
    }
}

EisStandIn::~EisStandIn() {
    removeWakeSource(*this);
    for (eis_device* device : {keyboard, pointer, absolute}) {
        if (device != nullptr) {
            eis_device_unref(device);
        }
    }
    if (seat != nullptr) {
        eis_seat_unref(seat);
    }
    if (client != nullptr) {
        eis_client_unref(client);
    }
    eis_unref(context);
}

int EisStandIn::clientConnection() {
    return eis_backend_fd_add_client(context);
}

bool EisStandIn::serve(int waitMs) {
    pollfd readable{eis_get_fd(context), POLLIN, 0};
    poll(&readable, 1, waitMs);
    eis_dispatch(context);
    bool any = false;
    while (eis_event* event = eis_get_event(context)) {
        any = true;
        switch (eis_event_get_type(event)) {
            case EIS_EVENT_CLIENT_CONNECT:
                client = eis_client_ref(eis_event_get_client(event));
                eis_client_connect(client);
                seat = eis_client_new_seat(client, "seat0");
                eis_seat_configure_capability(seat, EIS_DEVICE_CAP_POINTER);
                eis_seat_configure_capability(seat, EIS_DEVICE_CAP_POINTER_ABSOLUTE);
                eis_seat_configure_capability(seat, EIS_DEVICE_CAP_KEYBOARD);
                eis_seat_configure_capability(seat, EIS_DEVICE_CAP_BUTTON);
                eis_seat_add(seat);
                break;
            case EIS_EVENT_SEAT_BIND:
                bind(event);
                break;
            default:
                note(event);
                break;
        }
        eis_event_unref(event);
    }
    return any;
}

void EisStandIn::bind(eis_event* event) {
    if (options.keyboard && keyboard == nullptr &&
        eis_event_seat_has_capability(event, EIS_DEVICE_CAP_KEYBOARD)) {
        keyboard = eis_seat_new_device(seat);
        eis_device_configure_name(keyboard, "keyboard");
        eis_device_configure_capability(keyboard, EIS_DEVICE_CAP_KEYBOARD);
        if (!options.keymap.empty()) {
            const int memory = memfd_create("keymap", MFD_CLOEXEC);
            const std::size_t size = options.keymap.size() + 1;
            if (write(memory, options.keymap.c_str(), size) != static_cast<ssize_t>(size)) {
                std::abort();
            }
            eis_keymap* keymap = eis_device_new_keymap(keyboard, EIS_KEYMAP_TYPE_XKB, memory, size);
            eis_keymap_add(keymap);
            eis_keymap_unref(keymap);
            close(memory);
        }
        eis_device_add(keyboard);
        eis_device_resume(keyboard);
    }
    if (options.pointer && pointer == nullptr &&
        eis_event_seat_has_capability(event, EIS_DEVICE_CAP_POINTER)) {
        pointer = eis_seat_new_device(seat);
        eis_device_configure_name(pointer, "pointer");
        eis_device_configure_capability(pointer, EIS_DEVICE_CAP_POINTER);
        eis_device_configure_capability(pointer, EIS_DEVICE_CAP_BUTTON);
        eis_device_add(pointer);
        eis_device_resume(pointer);
    }
    if (options.absolute && absolute == nullptr &&
        eis_event_seat_has_capability(event, EIS_DEVICE_CAP_POINTER_ABSOLUTE)) {
        absolute = eis_seat_new_device(seat);
        eis_device_configure_name(absolute, "absolute");
        eis_device_configure_type(absolute, EIS_DEVICE_TYPE_VIRTUAL);
        eis_device_configure_capability(absolute, EIS_DEVICE_CAP_POINTER_ABSOLUTE);
        eis_device_configure_capability(absolute, EIS_DEVICE_CAP_BUTTON);
        eis_region* region = eis_device_new_region(absolute);
        eis_region_set_offset(region, regionX, regionY);
        eis_region_set_size(region, regionWidth, regionHeight);
        eis_region_add(region);
        eis_region_unref(region);
        eis_device_add(absolute);
        eis_device_resume(absolute);
    }
    if (options.keyboardPaused && keyboard != nullptr) {
        eis_device_pause(keyboard);
    }
}

std::string EisStandIn::nameOf(eis_device* device) const {
    return device == keyboard ? "keyboard" : device == pointer ? "pointer" : "absolute";
}

void EisStandIn::note(eis_event* event) {
    eis_device* device = eis_event_get_device(event);
    char text[96];
    switch (eis_event_get_type(event)) {
        case EIS_EVENT_DEVICE_START_EMULATING:
            ++emulating;
            return;
        case EIS_EVENT_DEVICE_STOP_EMULATING:
            --emulating;
            return;
        case EIS_EVENT_FRAME:
            std::snprintf(text, sizeof text, "frame %s", nameOf(device).c_str());
            break;
        case EIS_EVENT_DEVICE_CLOSED:
            std::snprintf(text, sizeof text, "closed %s", nameOf(device).c_str());
            break;
        case EIS_EVENT_CLIENT_DISCONNECT:
            std::snprintf(text, sizeof text, "disconnected");
            break;
        case EIS_EVENT_KEYBOARD_KEY:
            if (keySink) {
                keySink(eis_event_keyboard_get_key(event),
                        eis_event_keyboard_get_key_is_press(event));
            }
            std::snprintf(text, sizeof text, "key %u %s", eis_event_keyboard_get_key(event),
                          eis_event_keyboard_get_key_is_press(event) ? "down" : "up");
            break;
        case EIS_EVENT_POINTER_MOTION:
            std::snprintf(text, sizeof text, "motion %g %g", eis_event_pointer_get_dx(event),
                          eis_event_pointer_get_dy(event));
            break;
        case EIS_EVENT_POINTER_MOTION_ABSOLUTE:
            std::snprintf(text, sizeof text, "absolute %g %g",
                          eis_event_pointer_get_absolute_x(event),
                          eis_event_pointer_get_absolute_y(event));
            break;
        case EIS_EVENT_BUTTON_BUTTON:
            std::snprintf(text, sizeof text, "button %s 0x%x %s", nameOf(device).c_str(),
                          eis_event_button_get_button(event),
                          eis_event_button_get_is_press(event) ? "down" : "up");
            break;
        default:
            return;
    }
    events.emplace_back(text);
}

void EisStandIn::removeKeyboard() {
    eis_device_remove(keyboard);
    eis_device_unref(keyboard);
    keyboard = nullptr;
}

void EisStandIn::disconnect() {
    eis_client_disconnect(client);
}

std::vector<std::string> EisStandIn::takeEvents() {
    return std::exchange(events, {});
}

bool EisStandIn::emulatingEverywhere() const {
    const int devices = (keyboard != nullptr) + (pointer != nullptr) + (absolute != nullptr);
    return devices > 0 && emulating == devices;
}

std::string keymapText(const char* layout) {
    xkb_context* xkb = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string copy = text;
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(xkb);
    return copy;
}

}  // namespace VTR
