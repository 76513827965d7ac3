/*
 * Turns whole joystick states into kernel input events, for the generic joystick and the gamepad
 * alike. open() makes the kernel device at the first open of a number and counts later ones;
 * close() destroys it at the last. control() decodes a state and shows it at once or, between
 * beginFrame() and endFrame(), holds it in sent. Writing is left to show(), which asks the kind
 * for the events leading from shown to the new state and moves shown on only when the write
 * succeeds.
 */
#include "input/uinput/uinput_joystick_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "input/gamepad_controls.h"
#include "input/set_state_control.h"
#include "input/uinput/uinput_access.h"

namespace VTR {

namespace {

// Handles are the joystick number + 1, so that none is 0.
DeviceHandle handleOf(unsigned number) {
    return number + 1;
}

// The interface answers in Windows error codes on Linux too; an errno with no close match, such as
// EIO, becomes generalFailure.
std::uint32_t windowsErrorOf(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return WindowsError::accessDenied;
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return WindowsError::fileNotFound;
        default:
            return WindowsError::generalFailure;
    }
}

// Whether next changes back a control that the frame from start to sent changed already.
bool changesAgain(const JoystickState& start, const JoystickState& sent,
                  const JoystickState& next) {
    for (std::size_t i = 0; i < joystickButtonCount; ++i) {
        // A second change of any kind counts, not only a return: an axis going 10, 20, 30 in one
        // frame answers true at 30, as the 20 would otherwise be lost.
        if (sent.digital[i] != start.digital[i] && next.digital[i] != sent.digital[i]) {
            return true;
        }
    }
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        if (sent.analog[i] != start.analog[i] && next.analog[i] != sent.analog[i]) {
            return true;
        }
    }
    return false;
}

}  // namespace

GamepadShown GamepadKind::addChanges(const GamepadShown& shown, const JoystickState& state,
                                     EvdevBatch& batch) {
    // One flag serves the whole kind object, so the message comes once for all gamepads and names
    // the first such button held. The state is still passed on below.
    if (!toldUncontrolled) {
        for (std::size_t i = 0; i < joystickButtonCount; ++i) {
            if (state.digital[i] != 0 && gamepadControls[i].kind == PadControlKind::none) {
                toldUncontrolled = true;
                std::printf(
                    "JOY_%02zu does nothing: a gamepad has no control for JOY_17 to "
                    "JOY_19.\n",
                    i);
                break;
            }
        }
    }
    return addGamepadChanges(shown, state, batch);
}

template <class Kind>
DeviceOpening UinputDeviceIo<Kind>::open(const char* path) {
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        if (joystickDevicePath(number) != path) {
            continue;
        }
        Joystick& joystick = joysticks[number];
        // Only the first open makes the device and resets its records; a later one joins it as it
        // stands. A failed create leaves opens at 0, so the next open tries again, without a
        // second message.
        if (joystick.opens == 0) {
            if (const int error = joystick.device.create(kind.setup(number)); error != 0) {
                if (!toldUnmade.test(number)) {
                    toldUnmade.set(number);
                    std::printf("%s %u cannot be made: %s.\n", Kind::name, number,
                                describeUinputFailure(error).c_str());
                }
                return {invalidDeviceHandle, windowsErrorOf(error)};
            }
            joystick.shown = kind.startShown();
            joystick.sent = uinputJoystickStartState();
            joystick.framing = false;
            joystick.failing = false;
        }
        ++joystick.opens;
        return {handleOf(number), 0};
    }
    return {invalidDeviceHandle, WindowsError::fileNotFound};
}

template <class Kind>
std::uint32_t UinputDeviceIo<Kind>::control(DeviceHandle handle, std::uint32_t code,
                                            const void* input, std::size_t inputSize,
                                            std::uint32_t& bytesReturned) {
    bytesReturned = 0;
    Joystick* joystick = joystickOf(handle);
    if (joystick == nullptr) {
        return WindowsError::invalidHandle;
    }
    JoystickState state;
    if (const std::uint32_t error = readSetStateControl(code, input, inputSize, state);
        error != 0) {
        return error;
    }
    const auto number = static_cast<unsigned>(handle - 1);
    std::uint32_t error = 0;
    if (!joystick->framing) {
        error = show(*joystick, number, state);
    } else if (changesAgain(joystick->frameStart, joystick->sent, state)) {
        error = show(*joystick, number, joystick->sent);
        joystick->frameStart = joystick->sent;
    }
    // Kept even when the write failed, since the next frame starts from it; show() compares with
    // shown instead.
    joystick->sent = state;
    return error;
}

template <class Kind>
void UinputDeviceIo<Kind>::beginFrame(DeviceHandle handle) {
    if (Joystick* joystick = joystickOf(handle)) {
        joystick->framing = true;
        joystick->frameStart = joystick->sent;
    }
}

template <class Kind>
void UinputDeviceIo<Kind>::endFrame(DeviceHandle handle) {
    if (Joystick* joystick = joystickOf(handle); joystick != nullptr && joystick->framing) {
        joystick->framing = false;
        // endFrame() returns nothing, so a failed write is known here only by the line show()
        // prints.
        show(*joystick, static_cast<unsigned>(handle - 1), joystick->sent);
    }
}

template <class Kind>
std::uint32_t UinputDeviceIo<Kind>::show(Joystick& joystick, unsigned number,
                                         const JoystickState& state) {
    EvdevBatch batch;
    const typename Kind::Shown after = kind.addChanges(joystick.shown, state, batch);
    if (batch.empty()) {
        return 0;
    }
    if (const int error = joystick.device.write(batch.view()); error != 0) {
        // What the device shows is unknown now; the next state sends its changes again.
        if (!joystick.failing) {
            joystick.failing = true;
            std::printf("%s %u stopped taking input: %s.\n", Kind::name, number,
                        std::strerror(error));
        }
        return windowsErrorOf(error);
    }
    joystick.shown = after;
    // A success arms the message again, so each new run of failures is told once.
    joystick.failing = false;
    return 0;
}

template <class Kind>
void UinputDeviceIo<Kind>::close(DeviceHandle handle) {
    Joystick* joystick = joystickOf(handle);
    // joystickOf() answers null at 0 opens, so an extra close cannot take the count below 0.
    if (joystick != nullptr && --joystick->opens == 0) {
        joystick->device.destroy();
    }
}

template <class Kind>
typename UinputDeviceIo<Kind>::Joystick* UinputDeviceIo<Kind>::joystickOf(DeviceHandle handle) {
    if (handle == 0 || handle > joystickNumberLimit) {
        return nullptr;
    }
    Joystick& joystick = joysticks[handle - 1];
    return joystick.opens != 0 ? &joystick : nullptr;
}

// The member functions are defined in this source file, so both kinds must be instantiated here
// for other files to link; a new kind needs its own line.
template class UinputDeviceIo<GenericJoystickKind>;
template class UinputDeviceIo<GamepadKind>;

UinputJoystickIo& uinputJoystickIo() {
    static UinputJoystickIo io;
    return io;
}

UinputGamepadIo& uinputGamepadIo() {
    static UinputGamepadIo io;
    return io;
}

}  // namespace VTR
