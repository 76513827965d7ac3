#include "input/xkb_keys.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cctype>

#include "input/pc_keys.h"

namespace VTR {

namespace {

// xkbcommon numbers keys as the X server does: the evdev code plus 8.
constexpr xkb_keycode_t evdevOffset = 8;

// The keysyms (lower and upper case) of the character a virtual key stands for; 0 for none.
struct Character {
    xkb_keysym_t lower = 0;
    xkb_keysym_t upper = 0;
};

Character characterOf(std::uint16_t virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return {static_cast<xkb_keysym_t>(XKB_KEY_a + (virtualKey - 'A')),
                static_cast<xkb_keysym_t>(XKB_KEY_A + (virtualKey - 'A'))};
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        const auto digit = static_cast<xkb_keysym_t>(XKB_KEY_0 + (virtualKey - '0'));
        return {digit, digit};
    }
    switch (virtualKey) {
        case 0xBB:
            return {XKB_KEY_plus, XKB_KEY_plus};
        case 0xBC:
            return {XKB_KEY_comma, XKB_KEY_comma};
        case 0xBD:
            return {XKB_KEY_minus, XKB_KEY_minus};
        case 0xBE:
            return {XKB_KEY_period, XKB_KEY_period};
        default:
            return {};
    }
}

bool typesAt(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_layout_index_t layout,
             xkb_level_index_t level, Character character) {
    if (level >= xkb_keymap_num_levels_for_key(keymap, keycode, layout)) {
        return false;
    }
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &syms);
    return count == 1 && (syms[0] == character.lower || syms[0] == character.upper);
}

bool validLayoutName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

}  // namespace

void XkbKeymapUnref::operator()(xkb_keymap* keymap) const {
    xkb_keymap_unref(keymap);
}

void XkbContextUnref::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}

std::optional<XkbLayoutName> parseXkbLayoutName(const std::string& text) {
    XkbLayoutName name;
    const std::size_t open = text.find('(');
    if (open == std::string::npos) {
        name.layout = text;
    } else {
        if (text.back() != ')') {
            return std::nullopt;
        }
        name.layout = text.substr(0, open);
        name.variant = text.substr(open + 1, text.size() - open - 2);
        if (!validLayoutName(name.variant)) {
            return std::nullopt;
        }
    }
    if (!validLayoutName(name.layout)) {
        return std::nullopt;
    }
    return name;
}

std::string xkbLayoutText(const XkbLayoutName& name) {
    return name.variant.empty() ? name.layout : name.layout + "(" + name.variant + ")";
}

XkbKeymapHandle compileXkbKeymap(const XkbLayoutName& name) {
    const XkbContextHandle context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) {
        return nullptr;
    }
    // Without this, a missing layout's messages would go to the error stream on their own.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const xkb_rule_names names{"evdev", "pc105", name.layout.c_str(), name.variant.c_str(),
                               nullptr};
    XkbKeymapHandle keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    // An unknown layout falls back to nothing: xkbcommon fails the compile.
    return keymap;
}

std::uint16_t evdevKeyTypingCharacterOf(xkb_keymap* keymap, std::uint32_t layout,
                                        std::uint16_t virtualKey) {
    const Character character = characterOf(virtualKey);
    if (character.lower == 0 || keymap == nullptr) {
        return 0;
    }
    const std::uint16_t usPosition = physicalEvdevKeyOf(virtualKey);
    const xkb_keycode_t first = xkb_keymap_min_keycode(keymap);
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        if (usPosition != 0 &&
            typesAt(keymap, usPosition + evdevOffset, layout, level, character)) {
            return usPosition;
        }
        for (xkb_keycode_t keycode = std::max(first, evdevOffset + 1); keycode <= last; ++keycode) {
            if (typesAt(keymap, keycode, layout, level, character)) {
                return static_cast<std::uint16_t>(keycode - evdevOffset);
            }
        }
    }
    return 0;
}

std::uint16_t evdevKeyOf(xkb_keymap* keymap, std::uint32_t layout, std::uint16_t virtualKey) {
    const std::uint16_t typing = evdevKeyTypingCharacterOf(keymap, layout, virtualKey);
    return typing != 0 ? typing : physicalEvdevKeyOf(virtualKey);
}

XkbKeys::XkbKeys() {
    for (std::uint16_t vk = 0; vk < keys.size(); ++vk) {
        keys[vk] = physicalEvdevKeyOf(vk);
    }
}

XkbKeys::XkbKeys(xkb_keymap* keymap, std::uint32_t layout) {
    for (std::uint16_t vk = 0; vk < keys.size(); ++vk) {
        keys[vk] = VTR::evdevKeyOf(keymap, layout, vk);
    }
}

}  // namespace VTR
