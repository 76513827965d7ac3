#include "input/translate.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/client.h"
#include "input/dispatch.h"
#include "input/touch_screen.h"

namespace VTR {

namespace {

struct TranslatedButton {
    std::uint16_t mask;
    std::size_t slot;
};

// The order here is the order of the events within one report.
constexpr std::array<TranslatedButton, 13> translatedButtons = {{
    {ButtonMask::a, Slot::a},
    {ButtonMask::b, Slot::b},
    {ButtonMask::x, Slot::x},
    {ButtonMask::y, Slot::y},
    {ButtonMask::l, Slot::l},
    {ButtonMask::r, Slot::r},
    {ButtonMask::start, Slot::start},
    {ButtonMask::select, Slot::select},
    {ButtonMask::lid, Slot::lid},
    {ButtonMask::up, Slot::up},
    {ButtonMask::down, Slot::down},
    {ButtonMask::left, Slot::left},
    {ButtonMask::right, Slot::right},
}};

}  // namespace

void translate(Client& client, JoystickBank& bank) {
    const std::uint16_t joystickNumber = client.getSlot(Slot::joy);
    for (const TranslatedButton& button : translatedButtons) {
        const KeyCode code = client.getSlot(button.slot);
        if (client.isPressed(button.mask)) {
            pressKey(bank, code, joystickNumber);
        } else if (client.isReleased(button.mask)) {
            releaseKey(bank, code, joystickNumber);
        } else if (client.isTurbo(button.mask)) {
            if (client.getTurboPhase()) {
                pressKey(bank, code, joystickNumber);
            } else {
                releaseKey(bank, code, joystickNumber);
            }
        }
    }
    client.flipTurboPhase();
    handleTouchScreen(client, bank);
}

}  // namespace VTR
