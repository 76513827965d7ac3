#include "input/uinput/uinput_gamepad.h"

#include <algorithm>
#include <string>

#include "input/gamepad_controls.h"

namespace VTR {

namespace {

// The Xbox 360 pad as its kernel driver makes it: readers that know gamepads by their ids or
// by the kernel's gamepad buttons map this one without being told.
constexpr std::uint16_t busUsb = 0x03;
constexpr std::uint16_t xboxVendor = 0x045E;
constexpr std::uint16_t xbox360Product = 0x028E;
constexpr std::uint16_t xbox360Version = 0x0110;

constexpr std::uint16_t hatX = 0x10;  // ABS_HAT0X
constexpr std::uint16_t hatY = 0x11;  // ABS_HAT0Y

// Where one hat axis stands after the changes of its two buttons, first and first + 1.
std::int32_t hatAfter(std::int32_t standing, const GamepadShown& shown,
                      const std::array<bool, joystickButtonCount>& held, std::size_t first) {
    const std::size_t second = first + 1;
    // Releases first, so that a direction pressed in the same state takes the hat.
    for (const std::size_t index : {first, second}) {
        if (shown.held[index] && !held[index] && standing == gamepadControls[index].pressed) {
            const std::size_t other = index == first ? second : first;
            standing = held[other] ? gamepadControls[other].pressed : 0;
        }
    }
    // Of two pressed in the same state the later in button order wins.
    for (const std::size_t index : {first, second}) {
        if (held[index] && !shown.held[index]) {
            standing = gamepadControls[index].pressed;
        }
    }
    return standing;
}

// The joystick axes the pad's sticks follow, and their codes.
constexpr std::array<std::size_t, 4> stickAxes = {0, 1, 3, 4};
constexpr std::array<std::uint16_t, 4> stickCodes = {0x00, 0x01, 0x03, 0x04};

}  // namespace

std::int32_t gamepadStickValue(std::int32_t joystickAxis) {
    constexpr std::int32_t halfRange = joystickAxisCentre - 1;
    const std::int32_t offset =
        std::clamp(joystickAxis, 1, 2 * joystickAxisCentre - 1) - joystickAxisCentre;
    return offset >= 0 ? offset * 32767 / halfRange : offset * 32768 / halfRange;
}

UinputSetup uinputGamepadSetup(unsigned number) {
    UinputSetup setup;
    setup.name = "Vantrel Gamepad " + std::to_string(number);
    setup.bus = busUsb;
    setup.vendor = xboxVendor;
    setup.product = xbox360Product;
    setup.version = xbox360Version;
    for (const PadControl& control : gamepadControls) {
        if (control.kind == PadControlKind::button) {
            setup.keys.push_back(control.code);
        }
    }
    constexpr std::int32_t fuzz = 16;
    constexpr std::int32_t flat = 128;
    setup.absoluteAxes = {
        {0x00, -32768, 32767, 0, fuzz, flat},  // ABS_X: left stick
        {0x01, -32768, 32767, 0, fuzz, flat},  // ABS_Y
        {0x02, 0, 255, 0},                     // ABS_Z: left trigger
        {0x03, -32768, 32767, 0, fuzz, flat},  // ABS_RX: right stick
        {0x04, -32768, 32767, 0, fuzz, flat},  // ABS_RY
        {0x05, 0, 255, 0},                     // ABS_RZ: right trigger
        {hatX, -1, 1, 0},                      // the d-pad
        {hatY, -1, 1, 0},
    };
    return setup;
}

GamepadShown addGamepadChanges(const GamepadShown& shown, const JoystickState& state,
                               EvdevBatch& batch) {
    GamepadShown after;
    for (std::size_t i = 0; i < joystickButtonCount; ++i) {
        after.held[i] = state.digital[i] != 0;
    }
    for (std::size_t i = 0; i < joystickButtonCount; ++i) {
        const PadControl& control = gamepadControls[i];
        if (after.held[i] == shown.held[i]) {
            continue;
        }
        if (control.kind == PadControlKind::button) {
            batch.add(Evdev::key, control.code, after.held[i] ? 1 : 0);
        } else if (control.kind == PadControlKind::trigger) {
            batch.add(Evdev::absolute, control.code, after.held[i] ? control.pressed : 0);
        }
    }
    constexpr std::size_t up = 13;
    constexpr std::size_t left = 15;
    after.hatY = hatAfter(shown.hatY, shown, after.held, up);
    after.hatX = hatAfter(shown.hatX, shown, after.held, left);
    if (after.hatX != shown.hatX) {
        batch.add(Evdev::absolute, hatX, after.hatX);
    }
    if (after.hatY != shown.hatY) {
        batch.add(Evdev::absolute, hatY, after.hatY);
    }
    for (std::size_t stick = 0; stick < stickAxes.size(); ++stick) {
        after.sticks[stick] = gamepadStickValue(state.analog[stickAxes[stick]]);
        if (after.sticks[stick] != shown.sticks[stick]) {
            batch.add(Evdev::absolute, stickCodes[stick], after.sticks[stick]);
        }
    }
    batch.synchronise();
    return after;
}

}  // namespace VTR
