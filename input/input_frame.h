#pragma once

namespace VTR {

class InputInjector;
class JoystickBank;

// One moment of input, such as one report's buttons and touch: for its life every device that
// takes frames gathers what the dispatch sends it, and shows it as one frame when it ends.
// Frames do not nest.
class InputFrame {
public:
    explicit InputFrame(JoystickBank& bank);
    ~InputFrame();
    InputFrame(const InputFrame&) = delete;
    InputFrame& operator=(const InputFrame&) = delete;

private:
    JoystickBank& bank;
    InputInjector& injector;  // the one in use when the frame began
};

}  // namespace VTR
