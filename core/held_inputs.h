#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <vector>

#include "core/key_code.h"

namespace VTR {

// One thing held down on the PC: a key or mouse button by its code, a joystick button by its
// code and the joystick number it went to (0 for everything else).
struct HeldInput {
    KeyCode code = 0;
    std::uint8_t joystickNumber = 0;

    friend bool operator==(const HeldInput&, const HeldInput&) = default;
};

// What one client holds down, in the order it was pressed. Mirrors the PC's view: a second
// press of something held adds nothing, and one release lets it go.
class HeldInputs {
public:
    // Room for every button, touch button and stick key of a profile, so a hold never
    // allocates.
    HeldInputs() { held.reserve(40); }

    void press(HeldInput input) {
        if (!holds(input)) {
            held.push_back(input);
        }
    }
    void release(HeldInput input) {
        const auto found = std::find(held.begin(), held.end(), input);
        if (found != held.end()) {
            held.erase(found);
        }
    }

    bool holds(HeldInput input) const {
        return std::find(held.begin(), held.end(), input) != held.end();
    }
    bool empty() const { return held.empty(); }
    const std::vector<HeldInput>& inPressOrder() const { return held; }

    // The joysticks this client pressed a button of since it was last let go of: it uses
    // them even while it holds nothing there.
    void useJoystick(std::uint8_t number) { joysticksUsed.set(number); }
    bool usesJoystick(std::uint8_t number) const { return joysticksUsed.test(number); }
    // Nothing to let go of: nothing held, no joystick used.
    bool usesNothing() const { return held.empty() && joysticksUsed.none(); }
    // The joysticks used until now, forgotten here.
    std::bitset<256> takeJoysticksUsed() {
        const std::bitset<256> used = joysticksUsed;
        joysticksUsed.reset();
        return used;
    }

private:
    std::vector<HeldInput> held;
    std::bitset<256> joysticksUsed;  // by joystick number
};

}  // namespace VTR
