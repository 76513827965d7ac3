#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xkb_context;
struct xkb_keymap;

namespace VTR {

// Owns one reference to an xkbcommon keymap.
struct XkbKeymapUnref {
    void operator()(xkb_keymap* keymap) const;
};
using XkbKeymapHandle = std::unique_ptr<xkb_keymap, XkbKeymapUnref>;

// Owns one reference to an xkbcommon context.
struct XkbContextUnref {
    void operator()(xkb_context* context) const;
};
using XkbContextHandle = std::unique_ptr<xkb_context, XkbContextUnref>;

// An XKB layout as settings name it: "de", "fr", "us(dvorak)".
struct XkbLayoutName {
    std::string layout;
    std::string variant;  // empty for the layout's default
};

// "us(dvorak)" as layout "us", variant "dvorak"; nothing when the text is not of that form.
std::optional<XkbLayoutName> parseXkbLayoutName(const std::string& text);
// The settings form of a layout name, the inverse of parseXkbLayoutName.
std::string xkbLayoutText(const XkbLayoutName& name);

// The keymap xkbcommon compiles from the evdev rules for a pc105 keyboard with that layout;
// null when xkbcommon has no such layout. Reads only the XKB data files, needs no server.
XkbKeymapHandle compileXkbKeymap(const XkbLayoutName& name);

// The evdev key code of the key that types the character a virtual-key code stands for, on
// layout (group) `layout` of a keymap whose keycodes are evdev's plus 8 (every keymap that
// xkbcommon compiles by names, and a current X server's): letters A-Z, digits 0-9 and the
// keys Windows names by their character, + , - and . (VK_OEM_PLUS, _COMMA, _MINUS, _PERIOD).
// Found at the key's first or second level, preferring the first and then the key at the
// character's US position. 0 when the virtual key stands for no character or the layout has
// no key that types it (a Latin letter on a Cyrillic layout).
std::uint16_t evdevKeyTypingCharacterOf(xkb_keymap* keymap, std::uint32_t layout,
                                        std::uint16_t virtualKey);

// The evdev key code of the key a virtual-key code names on that layout, as Windows'
// MapVirtualKeyA finds it on the active layout: the key that types its character, else the
// key at its place on a PC keyboard; 0 when it names no key.
std::uint16_t evdevKeyOf(xkb_keymap* keymap, std::uint32_t layout, std::uint16_t virtualKey);

// evdevKeyOf for every virtual key of one layout, looked up once; it keeps nothing of the
// keymap. Default-made, every key is at its PC keyboard place.
class XkbKeys {
public:
    XkbKeys();
    XkbKeys(xkb_keymap* keymap, std::uint32_t layout);

    std::uint16_t evdevKeyOf(std::uint16_t virtualKey) const {
        return virtualKey < keys.size() ? keys[virtualKey] : 0;
    }

private:
    std::array<std::uint16_t, 256> keys{};
};

}  // namespace VTR
