#include "input/touch_screen.h"

#include <cstddef>

#include "core/client.h"
#include "input/dispatch.h"

namespace VTR {

namespace {

// Larger steps between reports count as stray points and are dropped.
constexpr int deltaWindow = 25;
constexpr int relativeGain = 3;
constexpr int margin = 5;
constexpr int lastMappedX = 250;
constexpr int lastMappedY = 186;
constexpr int xFactor = 267;
constexpr int yFactor = 362;

std::int32_t mapAxis(int value, int lastMapped, int factor) {
    if (value < margin) {
        return 0;
    }
    if (value > lastMapped) {
        value = lastMapped;
    }
    return (value - margin) * factor;
}

bool contains(const Client& client, std::size_t button, int x, int y) {
    // Widened to int so that X + W cannot wrap at 16 bits.
    const int left = client.getSlot(Slot::touchX + button);
    const int top = client.getSlot(Slot::touchY + button);
    const int width = client.getSlot(Slot::touchW + button);
    const int height = client.getSlot(Slot::touchH + button);
    if (left == 0 && top == 0 && width == 0 && height == 0) {
        return false;
    }
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

void fireTouchButtons(const Client& client, JoystickBank& bank, int x, int y) {
    const std::uint16_t joystickNumber = client.getSlot(Slot::joy);
    for (std::size_t button = 0; button < Slot::touchButtonCount; ++button) {
        if (contains(client, button, x, y)) {
            const KeyCode code = client.getSlot(Slot::touchKey + button);
            pressKey(bank, code, joystickNumber);
            releaseKey(bank, code, joystickNumber);
        }
    }
}

}  // namespace

std::int32_t absoluteX(std::uint8_t x) {
    return mapAxis(x, lastMappedX, xFactor);
}

std::int32_t absoluteY(std::uint8_t y) {
    return mapAxis(y, lastMappedY, yFactor);
}

void handleTouchScreen(Client& client, JoystickBank& bank) {
    TouchState& touch = client.touchState();
    if (!client.isHeld(ButtonMask::touch)) {
        touch = TouchState{};
        return;
    }
    const int x = client.getTouchX();
    const int y = client.getTouchY();
    if (touch.touching == 0) {
        touch.anchorX = static_cast<std::uint16_t>(x);
        touch.anchorY = static_cast<std::uint16_t>(y);
        touch.touching = 1;
    }
    const std::uint16_t mode = client.getSlot(Slot::mouse);
    if (mode == MouseMode::buttons) {
        fireTouchButtons(client, bank, x, y);
        return;
    }
    const int dx = x - touch.anchorX;
    const int dy = y - touch.anchorY;
    if (dx < -deltaWindow || dx > deltaWindow || dy < -deltaWindow || dy > deltaWindow) {
        return;
    }
    if (mode == MouseMode::relative) {
        moveMouseRelative(relativeGain * dx, relativeGain * dy);
    } else if (mode == MouseMode::absolute) {
        moveMouseAbsolute(absoluteX(client.getTouchX()), absoluteY(client.getTouchY()));
    }
    touch.anchorX = static_cast<std::uint16_t>(x);
    touch.anchorY = static_cast<std::uint16_t>(y);
}

}  // namespace VTR
