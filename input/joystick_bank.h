#pragma once

#include <array>
#include <bitset>
#include <memory>

#include "input/virtual_joystick.h"

namespace VTR {

// The virtual joysticks, one slot per joystick number 0-15, filled on first use.
class JoystickBank {
public:
    JoystickBank() = default;
    // Closes and destroys the joysticks in slot order 0 to 15.
    ~JoystickBank();
    JoystickBank(const JoystickBank&) = delete;
    JoystickBank& operator=(const JoystickBank&) = delete;

    // The owning slot of joystick number 0-15.
    std::unique_ptr<VirtualJoystick>& slot(unsigned number) { return slots[number]; }

    // Records that a code for a joystick number without a slot arrived; true only the
    // first time for that number, so its message is printed once.
    bool noteOutOfRange(std::uint8_t number);

    // Between the two, each joystick used goes into one frame (VirtualJoystick::beginFrame)
    // when it is first used, and out of it at endFrame; frames do not nest.
    void beginFrame() { framing = true; }
    void endFrame();
    // Joystick number 0-15 is about to be updated.
    void use(unsigned number);

private:
    std::array<std::unique_ptr<VirtualJoystick>, joystickNumberLimit> slots;
    std::bitset<256> reportedOutOfRange;
    bool framing = false;
    std::bitset<joystickNumberLimit> inFrame;
};

}  // namespace VTR
