#pragma once

#include <libei.h>

namespace VTR {

// The libei functions the injector calls, looked up in libei.so.1 at run time, so that the
// program runs where libei is not installed (Debian 12) and says so once instead.
struct LibeiApi {
#define VTR_LIBEI_FUNCTIONS(X)           \
    X(ei_new_sender)                     \
    X(ei_unref)                          \
    X(ei_configure_name)                 \
    X(ei_log_set_priority)               \
    X(ei_setup_backend_fd)               \
    X(ei_get_fd)                         \
    X(ei_dispatch)                       \
    X(ei_get_event)                      \
    X(ei_now)                            \
    X(ei_event_unref)                    \
    X(ei_event_get_type)                 \
    X(ei_event_get_seat)                 \
    X(ei_event_get_device)               \
    X(ei_seat_bind_capabilities)         \
    X(ei_device_ref)                     \
    X(ei_device_unref)                   \
    X(ei_device_has_capability)          \
    X(ei_device_start_emulating)         \
    X(ei_device_frame)                   \
    X(ei_device_pointer_motion)          \
    X(ei_device_pointer_motion_absolute) \
    X(ei_device_button_button)           \
    X(ei_device_keyboard_key)            \
    X(ei_device_keyboard_get_keymap)     \
    X(ei_keymap_get_type)                \
    X(ei_keymap_get_fd)                  \
    X(ei_keymap_get_size)                \
    X(ei_device_get_region)              \
    X(ei_region_get_x)                   \
    X(ei_region_get_y)                   \
    X(ei_region_get_width)               \
    X(ei_region_get_height)
#define VTR_LIBEI_POINTER(name) decltype(&::name) name = nullptr;
    VTR_LIBEI_FUNCTIONS(VTR_LIBEI_POINTER)
#undef VTR_LIBEI_POINTER
};

// libei.so.1's functions, loaded on the first call and kept for the process; null when the
// library or one of its functions is missing, after saying so once on standard output.
const LibeiApi* libeiApi();

}  // namespace VTR
