#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "input/input_record.h"
#include "input/xkb_keys.h"

namespace VTR {

// Which evdev key code a keyboard record reaches on an XKB keymap in text form, as an EIS
// server sends it: the key that types its character on the keymap's first layout, else its
// place on a PC keyboard (XkbKeys), if the keymap has a key there.
class KeymapKeys {
public:
    KeymapKeys() = default;  // no keymap: every key at its PC keyboard place
    // An unreadable keymap leaves every key at its place too; fromKeymap() tells.
    KeymapKeys(const char* text, std::size_t size);

    // 0 when the key is on no key of the keymap.
    std::uint16_t evdevKeyOf(const KeyboardInput& keyboard) const;
    bool fromKeymap() const { return compiled; }

private:
    XkbKeys keys;
    std::array<bool, 256> present{};  // per evdev code below 256
    bool compiled = false;
};

}  // namespace VTR
