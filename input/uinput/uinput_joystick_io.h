#pragma once

#include <array>
#include <bitset>

#include "input/device_io.h"
#include "input/joystick_state.h"
#include "input/uinput/uinput_device.h"
#include "input/uinput/uinput_gamepad.h"
#include "input/uinput/uinput_joystick.h"

namespace VTR {

// The generic joystick: "Vantrel Joystick n", showing the last state it took.
struct GenericJoystickKind {
    using Shown = JoystickState;
    static constexpr const char* name = "Vantrel Joystick";

    UinputSetup setup(unsigned number) const { return uinputJoystickSetup(number); }
    Shown startShown() const { return uinputJoystickStartState(); }
    Shown addChanges(const Shown& shown, const JoystickState& state, EvdevBatch& batch) {
        addJoystickChanges(shown, state, batch);
        return state;
    }
};

// The Xbox-style pad: "Vantrel Gamepad n". The buttons it has no control for are said once.
class GamepadKind {
public:
    using Shown = GamepadShown;
    static constexpr const char* name = "Vantrel Gamepad";

    UinputSetup setup(unsigned number) const { return uinputGamepadSetup(number); }
    Shown startShown() const { return {}; }
    Shown addChanges(const Shown& shown, const JoystickState& state, EvdevBatch& batch);

private:
    bool toldUncontrolled = false;
};

// The joystick driver's interface over kernel devices of one kind: opening joystick n's
// driver path makes that kind's device n, and each state sent becomes the events that
// changed. It tells its own failures, once per joystick number, so the joysticks stay quiet.
template <class Kind>
class UinputDeviceIo final : public DeviceIo {
public:
    DeviceOpening open(const char* path) override;
    std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                          std::size_t inputSize, std::uint32_t& bytesReturned) override;
    void close(DeviceHandle handle) override;
    bool reportsItsOwnFailures() const override { return true; }
    // Within a frame the device shows the last state sent at endFrame, from the whole of it
    // (so the hat follows both of its directions at once); a control changed back within the
    // frame shows the state before that first.
    void beginFrame(DeviceHandle handle) override;
    void endFrame(DeviceHandle handle) override;

private:
    struct Joystick {
        UinputDevice device;
        typename Kind::Shown shown{};  // what the device shows
        JoystickState sent{};          // the last state sent, shown or waiting for the frame
        JoystickState frameStart{};    // the state sent before the frame's first change
        unsigned opens = 0;            // the driver lets several writers share a joystick
        bool framing = false;
        bool failing = false;  // its last write failed and was told
    };

    Joystick* joystickOf(DeviceHandle handle);
    // Writes what takes the device from what it shows to state: 0 or a Windows error code.
    std::uint32_t show(Joystick& joystick, unsigned number, const JoystickState& state);

    Kind kind;
    std::array<Joystick, joystickNumberLimit> joysticks;
    std::bitset<joystickNumberLimit> toldUnmade;
};

using UinputJoystickIo = UinputDeviceIo<GenericJoystickKind>;
using UinputGamepadIo = UinputDeviceIo<GamepadKind>;

// The one kernel joystick driver of the process, and the one that makes gamepads.
UinputJoystickIo& uinputJoystickIo();
UinputGamepadIo& uinputGamepadIo();

}  // namespace VTR
