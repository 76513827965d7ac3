#include "input/libei/keymap_keys.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "input/evdev_key_codes.h"

namespace VTR {

namespace {

// XKB key codes are evdev's plus 8 in every keymap an EIS server sends.
constexpr xkb_keycode_t evdevOffset = 8;

struct ContextUnref {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapUnref {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

// The keysym a letter or digit virtual key types, 0 for other keys.
xkb_keysym_t characterOf(unsigned virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return XKB_KEY_a + (virtualKey - 'A');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return XKB_KEY_0 + (virtualKey - '0');
    }
    return 0;
}

bool typesAtFirstLevel(xkb_keymap* keymap, xkb_keycode_t key, xkb_keysym_t wanted) {
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &symbols);
    return count == 1 && xkb_keysym_to_lower(symbols[0]) == wanted;
}

}  // namespace

KeymapKeys::KeymapKeys(const char* text, std::size_t size) {
    const std::unique_ptr<xkb_context, ContextUnref> context(
        xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                       XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
    if (!context) {
        return;
    }
    // The server's size may count a closing NUL, which xkbcommon reads as trailing junk.
    while (size > 0 && text[size - 1] == '\0') {
        --size;
    }
    const std::unique_ptr<xkb_keymap, KeymapUnref> keymap(xkb_keymap_new_from_buffer(
        context.get(), text, size, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return;
    }
    compiled = true;
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap.get());
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap.get()); key <= last; ++key) {
        if (key < evdevOffset || key - evdevOffset >= present.size()) {
            continue;
        }
        present[key - evdevOffset] = xkb_keymap_num_layouts_for_key(keymap.get(), key) > 0;
        for (unsigned virtualKey = 0; virtualKey < typing.size(); ++virtualKey) {
            const xkb_keysym_t wanted = characterOf(virtualKey);
            if (wanted != 0 && typing[virtualKey] == 0 &&
                typesAtFirstLevel(keymap.get(), key, wanted)) {
                typing[virtualKey] = static_cast<std::uint16_t>(key - evdevOffset);
            }
        }
    }
}

std::uint16_t KeymapKeys::evdevKeyOf(const KeyboardInput& keyboard) const {
    if (keyboard.virtualKey < typing.size() && typing[keyboard.virtualKey] != 0) {
        return typing[keyboard.virtualKey];
    }
    const bool extended = (keyboard.flags & KeyFlag::extendedKey) != 0;
    std::uint16_t key = evdevKeyCodeOf(keyboard.scanCode, extended);
    if (key == 0) {
        key = evdevKeyCodeOf(keyboard.scanCode, !extended);  // the Windows keys come without E0
    }
    if (compiled && (key >= present.size() || !present[key])) {
        return 0;
    }
    return key;
}

}  // namespace VTR
