#include "input/libei/keymap_keys.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace VTR {

namespace {

// XKB key codes are evdev's plus 8 in every keymap an EIS server sends.
constexpr xkb_keycode_t evdevOffset = 8;

}  // namespace

KeymapKeys::KeymapKeys(const char* text, std::size_t size) {
    const XkbContextHandle context(xkb_context_new(static_cast<xkb_context_flags>(
        XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
    if (!context) {
        return;
    }
    // The server's size may count a closing NUL, which xkbcommon reads as trailing junk.
    while (size > 0 && text[size - 1] == '\0') {
        --size;
    }
    const XkbKeymapHandle keymap(xkb_keymap_new_from_buffer(
        context.get(), text, size, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return;
    }
    compiled = true;
    keys = XkbKeys(keymap.get(), 0);
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap.get());
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap.get()); key <= last; ++key) {
        if (key >= evdevOffset && key - evdevOffset < present.size()) {
            present[key - evdevOffset] = xkb_keymap_num_layouts_for_key(keymap.get(), key) > 0;
        }
    }
}

std::uint16_t KeymapKeys::evdevKeyOf(const KeyboardInput& keyboard) const {
    const std::uint16_t key = keys.evdevKeyOf(keyboard.virtualKey);
    if (compiled && (key >= present.size() || !present[key])) {
        return 0;
    }
    return key;
}

}  // namespace VTR
