#include "input/uinput/uinput_injector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "input/evdev_key_codes.h"
#include "input/pc_keys.h"
#include "input/uinput/uinput_ids.h"
#include "input/us_scan_codes.h"

namespace VTR {

namespace {

constexpr std::uint16_t mouseButtons[] = {Evdev::buttonLeft, Evdev::buttonRight,
                                          Evdev::buttonMiddle};

struct ButtonFlags {
    std::uint16_t down;
    std::uint16_t up;
    std::uint16_t code;
};
constexpr ButtonFlags buttonFlags[] = {
    {MouseFlag::leftDown, MouseFlag::leftUp, Evdev::buttonLeft},
    {MouseFlag::rightDown, MouseFlag::rightUp, Evdev::buttonRight},
    {MouseFlag::middleDown, MouseFlag::middleUp, Evdev::buttonMiddle},
};

}  // namespace

UinputSetup uinputKeyboardMouseSetup(const XkbKeys& layout) {
    UinputSetup setup =
        vantrelDeviceSetup("Vantrel Keyboard and Mouse", vantrelKeyboardMouseProductId);
    // The key of every virtual key at its PC keyboard place and on the layout.
    for (unsigned virtualKey = 0; virtualKey <= 0xFF; ++virtualKey) {
        const auto vk = static_cast<std::uint16_t>(virtualKey);
        for (const std::uint16_t code : {physicalEvdevKeyOf(vk), layout.evdevKeyOf(vk)}) {
            if (code != 0) {
                setup.keys.push_back(code);
            }
        }
    }
    std::sort(setup.keys.begin(), setup.keys.end());
    setup.keys.erase(std::unique(setup.keys.begin(), setup.keys.end()), setup.keys.end());
    setup.keys.insert(setup.keys.end(), std::begin(mouseButtons), std::end(mouseButtons));
    setup.relativeAxes = {Evdev::axisX, Evdev::axisY};
    return setup;
}

UinputSetup uinputPointerSetup() {
    UinputSetup setup = vantrelDeviceSetup("Vantrel Pointer", vantrelPointerProductId);
    setup.keys.assign(std::begin(mouseButtons), std::end(mouseButtons));
    setup.absoluteAxes = {{Evdev::axisX, 0, uinputPointerMaximum, 0},
                          {Evdev::axisY, 0, uinputPointerMaximum, 0}};
    setup.properties = {Evdev::propertyPointer};
    return setup;
}

std::uint16_t evdevKeyOfRecord(const KeyboardInput& keyboard, const XkbKeys& layout) {
    if ((keyboard.flags & KeyFlag::scanCode) == 0) {
        return layout.evdevKeyOf(keyboard.virtualKey);
    }
    const bool extended = (keyboard.flags & KeyFlag::extendedKey) != 0;
    const std::uint16_t key = evdevKeyCodeOf(keyboard.scanCode, extended);
    return key != 0 ? key : evdevKeyCodeOf(keyboard.scanCode, !extended);
}

int UinputInjector::create() {
    failing = false;
    if (const int error = keyboardMouse.create(uinputKeyboardMouseSetup(keys)); error != 0) {
        return error;
    }
    if (const int error = pointer.create(uinputPointerSetup()); error != 0) {
        keyboardMouse.destroy();
        return error;
    }
    return 0;
}

unsigned UinputInjector::inject(const InputRecord& record) {
    FrameWrites writes;
    const auto add = [&writes](UinputDevice& device, EventFrame& frame, std::uint16_t type,
                               std::uint16_t code, std::int32_t value) {
        writes.add(frame.add(device, type, code, value));
    };
    if (record.type == InputType::keyboard) {
        const std::uint16_t code = evdevKeyOfRecord(record.keyboard, keys);
        if (code == 0) {
            return 0;
        }
        add(keyboardMouse, keyboardMouseFrame, Evdev::key, code,
            (record.keyboard.flags & KeyFlag::keyUp) != 0 ? 0 : 1);
    } else {
        const MouseInput& mouse = record.mouse;
        const bool moves = (mouse.flags & MouseFlag::move) != 0;
        if (moves && (mouse.flags & MouseFlag::absolute) != 0) {
            add(pointer, pointerFrame, Evdev::absolute, Evdev::axisX,
                std::clamp(mouse.dx, 0, uinputPointerMaximum));
            add(pointer, pointerFrame, Evdev::absolute, Evdev::axisY,
                std::clamp(mouse.dy, 0, uinputPointerMaximum));
        } else if (moves) {
            if (mouse.dx != 0) {
                add(keyboardMouse, keyboardMouseFrame, Evdev::relative, Evdev::axisX, mouse.dx);
            }
            if (mouse.dy != 0) {
                add(keyboardMouse, keyboardMouseFrame, Evdev::relative, Evdev::axisY, mouse.dy);
            }
        }
        for (const ButtonFlags& button : buttonFlags) {
            if ((mouse.flags & button.down) != 0) {
                add(keyboardMouse, keyboardMouseFrame, Evdev::key, button.code, 1);
            }
            if ((mouse.flags & button.up) != 0) {
                add(keyboardMouse, keyboardMouseFrame, Evdev::key, button.code, 0);
            }
        }
    }
    if (!framing) {
        writes.add(endFrames());
    }
    return written(writes);
}

void UinputInjector::endFrame() {
    framing = false;
    written(endFrames());
}

FrameWrites UinputInjector::endFrames() {
    FrameWrites writes = pointerFrame.end(pointer);
    writes.add(keyboardMouseFrame.end(keyboardMouse));
    return writes;
}

std::uint16_t UinputInjector::scanCodeOf(std::uint16_t virtualKey) {
    const std::uint16_t scan = plainScanCodeOfEvdevKey(keys.evdevKeyOf(virtualKey));
    return scan != 0 ? scan : usScanCodeOf(virtualKey);
}

unsigned UinputInjector::written(const FrameWrites& writes) {
    if (writes.error == 0) {
        // Nothing written says nothing about whether the devices work again.
        failing = failing && !writes.wrote;
        return 1;
    }
    if (!failing) {
        failing = true;
        std::fprintf(stderr, "uinput devices stopped taking input: %s\n",
                     std::strerror(writes.error));
    }
    return 0;
}

}  // namespace VTR
