#include <array>

#include "config/settings.h"
#include "core/main_loop.h"
#include "fuzz/loop_doubles.h"

namespace VTR {

void writeFuzzProfiles() {
    constexpr std::array<std::uint16_t, 12> codes = {0,     1,     2,     4,    0x26, 0x41,
                                                     0x100, 0x103, 0x110, 0x2D, 0xA3, 0x15};
    for (int number = 0; number < static_cast<int>(clientCount); ++number) {
        if (number % 17 == 0) {
            continue;
        }
        Profile profile{};
        profile[Slot::mouse] = static_cast<std::uint16_t>(number % 4);
        profile[Slot::joy] = static_cast<std::uint16_t>(number % 20 + (number / 128) * 256);
        for (std::size_t slot = Slot::firstButton; slot < Slot::touchX; ++slot) {
            profile[slot] = codes[(slot + static_cast<std::size_t>(number)) % codes.size()];
        }
        for (std::size_t button = 0; button < Slot::touchButtonCount; ++button) {
            const auto k = static_cast<std::uint16_t>(button + static_cast<std::size_t>(number));
            profile[Slot::touchX + button] = static_cast<std::uint16_t>(k * 37 % 300);
            profile[Slot::touchY + button] = static_cast<std::uint16_t>(k * 53 % 200);
            profile[Slot::touchW + button] = static_cast<std::uint16_t>(k * 11 % 90);
            profile[Slot::touchH + button] = static_cast<std::uint16_t>(k * 7 % 70);
        }
        settings->saveProfile(profile, number);
    }
}

}  // namespace VTR
