#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "input/input_record.h"

namespace VTR {

// Which evdev key code a keyboard record reaches on an XKB keymap in text form, as an EIS
// server sends it: a letter or digit on the key that types it on the keymap's first layout,
// every other key at its US place by its scan code, if the keymap has a key there.
class KeymapKeys {
public:
    KeymapKeys() = default;  // no keymap: every key at its US place
    // An unreadable keymap leaves every key at its US place too; fromKeymap() tells.
    KeymapKeys(const char* text, std::size_t size);

    // 0 when the key is on no key of the keymap.
    std::uint16_t evdevKeyOf(const KeyboardInput& keyboard) const;
    bool fromKeymap() const { return compiled; }

private:
    std::array<std::uint16_t, 256> typing{};  // per virtual key; 0 for the US place
    std::array<bool, 256> present{};          // per evdev code below 256
    bool compiled = false;
};

}  // namespace VTR
