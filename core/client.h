#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/held_inputs.h"
#include "core/input_report.h"
#include "core/profile.h"
#include "core/stick_report.h"

namespace VTR {

// Where the touch screen's stroke stands for one client: the point last accepted.
struct TouchState {
    std::uint16_t touching = 0;  // 1 while a touch is in progress
    std::uint16_t anchorX = 0;   // 0 while no touch
    std::uint16_t anchorY = 0;
};

// What one stick of a phone makes on the PC now, so that a change, or the centring, undoes
// exactly that even when the profile changed meanwhile.
struct StickOutput {
    StickPosition position;
    std::array<KeyCode, 4> keysDown{};  // up, down, left, right; noKey where none
    int axesOn = -1;                    // the joystick number whose axes it holds, -1 none
};

struct SticksState {
    std::array<StickOutput, 2> sticks;  // left, right
    // The mouse's sub-pixel remainder and when it last moved, so slow sticks move at all.
    double mouseCarryX = 0;
    double mouseCarryY = 0;
    std::int64_t mouseMovedAt = 0;

    bool centred() const { return sticks[0].position.centred() && sticks[1].position.centred(); }
};

// The server's state for one profile number. Call setReport, then update, then the edge tests.
class Client {
public:
    Client() = default;

    void setReport(const InputReport& report) { report_ = report; }
    void update() {
        previousButtons_ = currentButtons_;
        currentButtons_ = report_.buttons;
    }

    Profile& getProfile() { return profile_; }
    const Profile& getProfile() const { return profile_; }
    std::uint16_t getSlot(std::size_t slot) const { return profile_[slot]; }
    void setSlot(std::size_t slot, std::uint16_t value) { profile_[slot] = value; }

    std::uint16_t isHeld(std::uint16_t mask) const { return currentButtons_ & mask; }
    std::uint16_t isPressed(std::uint16_t mask) const {
        return static_cast<std::uint16_t>(~previousButtons_ & currentButtons_ & mask);
    }
    std::uint16_t isReleased(std::uint16_t mask) const {
        return static_cast<std::uint16_t>(previousButtons_ & ~currentButtons_ & mask);
    }
    std::uint16_t isTurbo(std::uint16_t mask) const { return report_.turbo & mask; }

    std::uint8_t getTouchX() const { return report_.touchX; }
    std::uint8_t getTouchY() const { return report_.touchY; }
    const InputReport& getReport() const { return report_; }

    // What this client's reports hold down on the PC now; the dispatch keeps it.
    HeldInputs& held() { return held_; }
    const HeldInputs& held() const { return held_; }
    // After everything held was released for it: the next report presses every button it
    // still holds, as if the one before had held none.
    void forgetButtons() { currentButtons_ = 0; }
    // The same for the buttons of mask alone.
    void forgetButtons(std::uint16_t mask) {
        currentButtons_ = static_cast<std::uint16_t>(currentButtons_ & ~mask);
    }

    // When a report of this client last arrived, in milliseconds of the loop's clock.
    std::int64_t getHeardAt() const { return heardAt_; }
    void setHeardAt(std::int64_t milliseconds) { heardAt_ = milliseconds; }

    // The translation's own state, carried from one report of this client to the next, so
    // that handhelds reporting in turn keep their turbo rhythm and their strokes apart.
    bool getTurboPhase() const { return turboPhase_; }
    void flipTurboPhase() { turboPhase_ = !turboPhase_; }
    TouchState& touchState() { return touch_; }
    const TouchState& touchState() const { return touch_; }
    SticksState& sticks() { return sticks_; }
    const SticksState& sticks() const { return sticks_; }

private:
    InputReport report_;
    Profile profile_{};
    std::uint16_t currentButtons_ = 0;
    std::uint16_t previousButtons_ = 0;
    HeldInputs held_;
    std::int64_t heardAt_ = 0;

    bool turboPhase_ = false;
    TouchState touch_;
    SticksState sticks_;
};

}  // namespace VTR
