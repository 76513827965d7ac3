#include <windows.h>

#include "input/input_injector.h"
#include "input/sendinput/native_input.h"
#include "input/sendinput/send_input_injector.h"

namespace VTR {

INPUT toNativeInput(const InputRecord& record) {
    INPUT input{};
    if (record.type == InputType::keyboard) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = record.keyboard.virtualKey;
        input.ki.wScan = record.keyboard.scanCode;
        input.ki.dwFlags = record.keyboard.flags;
        input.ki.time = record.keyboard.time;
        input.ki.dwExtraInfo = record.keyboard.extraInfo;
    } else {
        input.type = INPUT_MOUSE;
        input.mi.dx = record.mouse.dx;
        input.mi.dy = record.mouse.dy;
        input.mi.mouseData = record.mouse.mouseData;
        input.mi.dwFlags = record.mouse.flags;
        input.mi.time = record.mouse.time;
        input.mi.dwExtraInfo = record.mouse.extraInfo;
    }
    return input;
}

namespace {

class Win32InputInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord& record) override {
        INPUT input = toNativeInput(record);
        return SendInput(1, &input, sizeof input);
    }

    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override {
        return static_cast<std::uint16_t>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    }
};

}  // namespace

InputInjector& sendInputInjector() {
    static Win32InputInjector injector;
    return injector;
}

}  // namespace VTR
