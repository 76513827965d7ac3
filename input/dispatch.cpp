#include "input/dispatch.h"

#include <algorithm>
#include <vector>

#include "input/input_frame.h"
#include "input/input_injector.h"
#include "input/joystick_bank.h"
#include "input/own_menu_keys.h"
#include "input/pc_keys.h"

namespace VTR {

namespace {

bool isJoystickCode(KeyCode code) {
    return static_cast<std::uint16_t>(code - firstJoystickCode) < joystickButtonCount;
}

// The injection's scan code (MapVirtualKeyA's, which follows the layout), but an E0 key's own
// code where the two differ (Windows gives SysRq's 54 for Print Screen, whose key is E0 37),
// and the PC keyboard's where the injection knows none (Wine has none for the media keys).
std::uint16_t scanCodeOf(KeyCode code) {
    const std::uint16_t pc = pcScanCodeOf(code);
    if (hasE0Prefix(code) && pc != 0) {
        return pc;
    }
    const std::uint16_t mapped = inputInjector().scanCodeOf(code);
    return mapped != 0 ? mapped : pc;
}

// The mouse-button flags of code for a press or release, 0 when code is no mouse button.
std::uint16_t mouseButtonFlags(KeyCode code, bool release) {
    switch (code) {
        case 1:
            return release ? MouseFlag::leftUp : MouseFlag::leftDown;
        case 2:
            return release ? MouseFlag::rightUp : MouseFlag::rightDown;
        case 4:
            return release ? MouseFlag::middleUp : MouseFlag::middleDown;
        default:
            return 0;
    }
}

// False when the code was dropped: its joystick number has no slot.
bool setJoystickButton(JoystickBank& bank, KeyCode code, std::uint8_t number, std::uint8_t value) {
    if (number >= joystickNumberLimit) {
        if (bank.noteOutOfRange(number)) {
            VirtualJoystick outOfRange(number);  // prints the out-of-range line, opens nothing
        }
        return false;
    }
    std::unique_ptr<VirtualJoystick>& joystick = bank.slot(number);
    if (!joystick) {
        joystick = std::make_unique<VirtualJoystick>(number);
    }
    bank.use(number);
    joystick->setButton(code - firstJoystickCode, value);
    joystick->update();
    return true;
}

void changeKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber, bool release,
               HeldInputs& held) {
    // An unmapped button: a record with virtual key 0 would still reach the system as a key.
    if (code == noKey) {
        return;
    }
    const HeldInput input = heldInputOf(code, joystickNumber);
    if (isJoystickCode(code)) {
        if (!setJoystickButton(bank, code, input.joystickNumber, release ? 0 : 1)) {
            return;
        }
        held.useJoystick(input.joystickNumber);
    } else {
        sendKey(code, release);
    }
    // Noted whatever the system made of the event: a release of something it refused is harmless.
    if (release) {
        held.release(input);
    } else {
        held.press(input);
    }
}

}  // namespace

void pressKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber, HeldInputs& held) {
    changeKey(bank, code, joystickNumber, false, held);
}

void releaseKey(JoystickBank& bank, KeyCode code, std::uint16_t joystickNumber, HeldInputs& held) {
    changeKey(bank, code, joystickNumber, true, held);
}

HeldInput heldInputOf(KeyCode code, std::uint16_t joystickNumber) {
    if (!isJoystickCode(code)) {
        return {code, 0};
    }
    return {code, static_cast<std::uint8_t>(joystickNumber & 0xFF)};
}

void releaseAll(JoystickBank& bank, HeldInputs& held) {
    // A copy to walk, since each release takes its entry out of held.
    const std::vector<HeldInput> toRelease = held.inPressOrder();
    const InputFrame frame(bank);
    for (const HeldInput& input : toRelease) {
        releaseKey(bank, input.code, input.joystickNumber, held);
    }
}

unsigned sendKey(KeyCode code, bool release) {
    InputRecord record;
    if (const std::uint16_t buttonFlags = mouseButtonFlags(code, release); buttonFlags != 0) {
        record.type = InputType::mouse;
        record.mouse.flags = MouseFlag::move | buttonFlags;
    } else {
        record.type = InputType::keyboard;
        record.keyboard.virtualKey = code;
        record.keyboard.scanCode = scanCodeOf(code);
        record.keyboard.flags = (code == pauseKey ? 0 : KeyFlag::scanCode) |
                                (isExtendedKey(code) ? KeyFlag::extendedKey : 0) |
                                (release ? KeyFlag::keyUp : 0);
        if (release) {
            noteOwnRelease(code, menuKeyClock());
        }
    }
    return inputInjector().inject(record);
}

unsigned sendMouse(std::uint16_t flags, std::int32_t dx, std::int32_t dy) {
    InputRecord record;
    record.type = InputType::mouse;
    record.mouse.dx = dx;
    record.mouse.dy = dy;
    record.mouse.flags = static_cast<std::uint16_t>(flags | MouseFlag::move);
    return inputInjector().inject(record);
}

unsigned moveMouseRelative(std::int32_t dx, std::int32_t dy) {
    return sendMouse(0, dx, dy);
}

unsigned moveMouseAbsolute(std::int32_t x, std::int32_t y) {
    return sendMouse(MouseFlag::absolute, x, y);
}

}  // namespace VTR
