#include "input/uinput/uinput_joystick_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "input/set_state_control.h"
#include "input/uinput/uinput_access.h"
#include "input/uinput/uinput_joystick.h"

namespace VTR {

namespace {

// Handles are the joystick number + 1, so that none is 0.
DeviceHandle handleOf(unsigned number) {
    return number + 1;
}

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

}  // namespace

DeviceOpening UinputJoystickIo::open(const char* path) {
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        if (joystickDevicePath(number) != path) {
            continue;
        }
        Joystick& joystick = joysticks[number];
        if (joystick.opens == 0) {
            if (const int error = joystick.device.create(uinputJoystickSetup(number)); error != 0) {
                if (!toldUnmade.test(number)) {
                    toldUnmade.set(number);
                    std::printf("Vantrel Joystick %u cannot be made: %s.\n", number,
                                describeUinputFailure(error).c_str());
                }
                return {invalidDeviceHandle, windowsErrorOf(error)};
            }
            joystick.sent = uinputJoystickStartState();
            joystick.failing = false;
        }
        ++joystick.opens;
        return {handleOf(number), 0};
    }
    return {invalidDeviceHandle, WindowsError::fileNotFound};
}

std::uint32_t UinputJoystickIo::control(DeviceHandle handle, std::uint32_t code, const void* input,
                                        std::size_t inputSize, std::uint32_t& bytesReturned) {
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
    EvdevBatch batch;
    addJoystickChanges(joystick->sent, state, batch);
    if (batch.empty()) {
        return 0;
    }
    if (const int error = joystick->device.write(batch.view()); error != 0) {
        // What the device shows is unknown now; the next state sends its changes again.
        if (!joystick->failing) {
            joystick->failing = true;
            std::printf("Vantrel Joystick %u stopped taking input: %s.\n",
                        static_cast<unsigned>(handle - 1), std::strerror(error));
        }
        return windowsErrorOf(error);
    }
    joystick->sent = state;
    joystick->failing = false;
    return 0;
}

void UinputJoystickIo::close(DeviceHandle handle) {
    Joystick* joystick = joystickOf(handle);
    if (joystick != nullptr && --joystick->opens == 0) {
        joystick->device.destroy();
    }
}

UinputJoystickIo::Joystick* UinputJoystickIo::joystickOf(DeviceHandle handle) {
    if (handle == 0 || handle > joystickNumberLimit) {
        return nullptr;
    }
    Joystick& joystick = joysticks[handle - 1];
    return joystick.opens != 0 ? &joystick : nullptr;
}

UinputJoystickIo& uinputJoystickIo() {
    static UinputJoystickIo io;
    return io;
}

}  // namespace VTR
