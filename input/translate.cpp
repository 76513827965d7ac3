#include "input/translate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/client.h"
#include "input/dispatch.h"
#include "input/input_frame.h"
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
    const InputFrame frame(bank);
    const std::uint16_t joystickNumber = client.getSlot(Slot::joy);
    HeldInputs& held = client.held();
    for (const TranslatedButton& button : translatedButtons) {
        const KeyCode code = client.getSlot(button.slot);
        if (client.isPressed(button.mask)) {
            pressKey(bank, code, joystickNumber, held);
        } else if (client.isReleased(button.mask)) {
            releaseKey(bank, code, joystickNumber, held);
        } else if (client.isTurbo(button.mask)) {
            if (client.getTurboPhase()) {
                pressKey(bank, code, joystickNumber, held);
            } else {
                releaseKey(bank, code, joystickNumber, held);
            }
        }
    }
    client.flipTurboPhase();
    handleTouchScreen(client, bank);
}

void releaseUnmapped(Client& client, JoystickBank& bank) {
    const std::uint16_t joystickNumber = client.getSlot(Slot::joy);
    const auto stillProduced = [&](const HeldInput& input) {
        return std::any_of(translatedButtons.begin(), translatedButtons.end(),
                           [&](const TranslatedButton& button) {
                               return client.isHeld(button.mask) &&
                                      heldInputOf(client.getSlot(button.slot), joystickNumber) ==
                                          input;
                           });
    };
    const std::vector<HeldInput> held = client.held().inPressOrder();
    const InputFrame frame(bank);
    for (const HeldInput& input : held) {
        if (!stillProduced(input)) {
            releaseKey(bank, input.code, input.joystickNumber, client.held());
        }
    }
}

void pressRemappedOnNextReport(Client& client) {
    const std::uint16_t joystickNumber = client.getSlot(Slot::joy);
    std::uint16_t remapped = 0;
    for (const TranslatedButton& button : translatedButtons) {
        if (client.isHeld(button.mask) &&
            !client.held().holds(heldInputOf(client.getSlot(button.slot), joystickNumber))) {
            remapped |= button.mask;
        }
    }
    client.forgetButtons(remapped);
}

}  // namespace VTR
