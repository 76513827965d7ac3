#include "input/sticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "core/client.h"
#include "core/stick_report.h"
#include "input/dispatch.h"
#include "input/input_frame.h"
#include "input/joystick_bank.h"

namespace VTR {

namespace {

// Past half a deflection along an axis.
constexpr int keyThreshold = 64;
// A step after a long pause (the loop slept, the phone stalled) moves as one normal step.
constexpr std::int64_t longestMouseStepMs = 50;

struct StickSlots {
    std::size_t mode;
    std::size_t keys;
    unsigned axisX;  // of the joystick
    unsigned axisY;
};
constexpr StickSlots stickSlots[] = {
    {Slot::leftStick, Slot::leftStickKeys, 0, 1},
    {Slot::rightStick, Slot::rightStickKeys, 3, 4},
};

bool wantsDirection(const StickPosition& position, std::size_t direction) {
    switch (direction) {
        case 0:
            return position.y <= -keyThreshold;
        case 1:
            return position.y >= keyThreshold;
        case 2:
            return position.x <= -keyThreshold;
        default:
            return position.x >= keyThreshold;
    }
}

void followKeys(Client& client, JoystickBank& bank, StickOutput& output, const StickSlots& slots) {
    const bool keysMode = client.getSlot(slots.mode) == StickMode::keys;
    const std::uint16_t joy = client.getSlot(Slot::joy);
    for (std::size_t direction = 0; direction < Slot::stickDirectionCount; ++direction) {
        const KeyCode wanted = keysMode && wantsDirection(output.position, direction)
                                   ? client.getSlot(slots.keys + direction)
                                   : noKey;
        KeyCode& down = output.keysDown[direction];
        if (down == wanted) {
            continue;
        }
        if (down != noKey) {
            releaseKey(bank, down, joy, client.held());
        }
        if (wanted != noKey) {
            pressKey(bank, wanted, joy, client.held());
        }
        down = wanted;
    }
}

// The joysticks a message changed, each sent once, so one message is one state on each.
class JoysticksToSend {
public:
    void add(VirtualJoystick* joystick) {
        if (joystick != nullptr && std::find(begin(), end(), joystick) == end()) {
            joysticks[count++] = joystick;
        }
    }
    void send() {
        std::for_each(begin(), end(), [](VirtualJoystick* joystick) { joystick->update(); });
    }

private:
    VirtualJoystick** begin() { return joysticks.data(); }
    VirtualJoystick** end() { return joysticks.data() + count; }

    std::array<VirtualJoystick*, 4> joysticks{};  // at most an old and a new one per stick
    std::size_t count = 0;
};

VirtualJoystick* setAxes(JoystickBank& bank, int number, const StickSlots& slots,
                         StickPosition position) {
    VirtualJoystick* joystick = joystickOf(bank, static_cast<std::uint8_t>(number));
    if (joystick != nullptr) {
        joystick->setStickAxis(slots.axisX, position.x);
        joystick->setStickAxis(slots.axisY, position.y);
    }
    return joystick;
}

void followAxes(Client& client, JoystickBank& bank, StickOutput& output, const StickSlots& slots,
                bool moved, JoysticksToSend& toSend) {
    const int wanted =
        client.getSlot(slots.mode) == StickMode::joystick ? client.getSlot(Slot::joy) & 0xFF : -1;
    if (output.axesOn != -1 && output.axesOn != wanted) {
        toSend.add(setAxes(bank, output.axesOn, slots, {}));
    }
    if (wanted != -1 && (moved || output.axesOn != wanted)) {
        toSend.add(setAxes(bank, wanted, slots, output.position));
        client.held().useJoystick(static_cast<std::uint8_t>(wanted));
    }
    output.axesOn = wanted;
}

void follow(Client& client, JoystickBank& bank, std::size_t stick, StickPosition position,
            JoysticksToSend& toSend) {
    StickOutput& output = client.sticks().sticks[stick];
    const bool moved = output.position != position;
    output.position = position;
    followKeys(client, bank, output, stickSlots[stick]);
    followAxes(client, bank, output, stickSlots[stick], moved, toSend);
}

}  // namespace

void translateSticks(Client& client, JoystickBank& bank, const StickReport& report,
                     std::int64_t now) {
    const InputFrame frame(bank);
    if (!sticksMoveMouse(client)) {
        client.sticks().mouseMovedAt = now;  // a mouse at rest starts from now
    }
    JoysticksToSend toSend;
    for (std::size_t stick = 0; stick < std::size(stickSlots); ++stick) {
        follow(client, bank, stick, report.sticks[stick], toSend);
    }
    toSend.send();
}

bool sticksMoveMouse(const Client& client) {
    for (std::size_t stick = 0; stick < std::size(stickSlots); ++stick) {
        if (client.getSlot(stickSlots[stick].mode) == StickMode::mouse &&
            !client.sticks().sticks[stick].position.centred()) {
            return true;
        }
    }
    return false;
}

void moveStickMouse(Client& client, std::int64_t now) {
    SticksState& sticks = client.sticks();
    const std::int64_t elapsed =
        std::clamp<std::int64_t>(now - sticks.mouseMovedAt, 0, longestMouseStepMs);
    sticks.mouseMovedAt = now;
    if (!sticksMoveMouse(client)) {
        sticks.mouseCarryX = 0;
        sticks.mouseCarryY = 0;
        return;
    }
    for (std::size_t stick = 0; stick < std::size(stickSlots); ++stick) {
        if (client.getSlot(stickSlots[stick].mode) != StickMode::mouse) {
            continue;
        }
        const StickPosition position = sticks.sticks[stick].position;
        const double x = position.x / double{stickReach};
        const double y = position.y / double{stickReach};
        const double deflection = std::min(std::hypot(x, y), 1.0);
        if (deflection == 0) {
            continue;
        }
        // Along the stick's direction, at a speed growing with the square of its deflection.
        const double pixels = stickMouseTopSpeed * deflection * deflection *
                              static_cast<double>(elapsed) / 1000.0 / std::hypot(x, y);
        sticks.mouseCarryX += x * pixels;
        sticks.mouseCarryY += y * pixels;
    }
    const double dx = std::trunc(sticks.mouseCarryX);
    const double dy = std::trunc(sticks.mouseCarryY);
    if (dx == 0 && dy == 0) {
        return;
    }
    sticks.mouseCarryX -= dx;
    sticks.mouseCarryY -= dy;
    moveMouseRelative(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
}

void centreSticks(Client& client, JoystickBank& bank) {
    const InputFrame frame(bank);
    JoysticksToSend toSend;
    for (std::size_t stick = 0; stick < std::size(stickSlots); ++stick) {
        StickOutput& output = client.sticks().sticks[stick];
        output.position = {};
        // Whatever the profile says now: what was made under another one is undone too.
        for (std::size_t direction = 0; direction < Slot::stickDirectionCount; ++direction) {
            if (output.keysDown[direction] != noKey) {
                releaseKey(bank, output.keysDown[direction], client.getSlot(Slot::joy),
                           client.held());
                output.keysDown[direction] = noKey;
            }
        }
        if (output.axesOn != -1) {
            toSend.add(setAxes(bank, output.axesOn, stickSlots[stick], {}));
            output.axesOn = -1;
        }
    }
    toSend.send();
    client.sticks().mouseCarryX = 0;
    client.sticks().mouseCarryY = 0;
}

}  // namespace VTR
