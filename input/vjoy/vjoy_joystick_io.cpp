/*
 * Feeds joystick states to vJoy devices. open() only finds the number and counts the user; the
 * first control() acquires the device, and show() then sends the axes and buttons that differ from
 * the copy in shown. A failed write goes to lost(), which drops the claim so that the next
 * control() acquires the device and sends afresh. The last close(), or letGo() before it, gives
 * the device back.
 */
#include "input/vjoy/vjoy_joystick_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/log.h"
#include "input/set_state_control.h"

namespace VTR {

namespace {

// Handles are the joystick number + 1, so that none is 0.
DeviceHandle handleOf(unsigned number) {
    return number + 1;
}

// vJoy counts its devices from 1.
unsigned vjoyDeviceOf(unsigned number) {
    return number + 1;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    logMessage(1, line);
}

std::string deviceText(unsigned number) {
    return "vJoy device " + std::to_string(vjoyDeviceOf(number));
}

std::string joyText(unsigned number) {
    return "profiles with Joy=" + std::to_string(number) + " use it";
}

}  // namespace

DeviceOpening VjoyJoystickIo::open(const char* path) {
    for (unsigned number = 0; number < joystickNumberLimit; ++number) {
        if (joystickDevicePath(number) == path) {
            // Succeeds even when vJoy has no such device; that comes out at the first control().
            ++devices[number].opens;
            return {handleOf(number), 0};
        }
    }
    return {invalidDeviceHandle, WindowsError::fileNotFound};
}

std::uint32_t VjoyJoystickIo::control(DeviceHandle handle, std::uint32_t code, const void* input,
                                      std::size_t inputSize, std::uint32_t& bytesReturned) {
    bytesReturned = 0;
    Device* device = deviceOf(handle);
    if (device == nullptr) {
        return WindowsError::invalidHandle;
    }
    JoystickState state;
    if (const std::uint32_t error = readSetStateControl(code, input, inputSize, state);
        error != 0) {
        return error;
    }
    const auto number = static_cast<unsigned>(handle - 1);
    // Checked with each state, so a device that was busy or missing is picked up once it can be
    // taken, with no reopening.
    if (!device->acquired) {
        if (const std::uint32_t error = acquire(number, *device); error != 0) {
            return error;
        }
    }
    return show(number, *device, state);
}

void VjoyJoystickIo::close(DeviceHandle handle) {
    Device* device = deviceOf(handle);
    // letGo() comes before the count drops, because it finds the device through deviceOf(), which
    // answers null at 0 opens.
    if (device != nullptr && device->opens == 1) {
        letGo(handle);
    }
    if (device != nullptr) {
        --device->opens;
    }
}

void VjoyJoystickIo::letGo(DeviceHandle handle) {
    Device* device = deviceOf(handle);
    if (device != nullptr && device->acquired) {
        api.relinquish(vjoyDeviceOf(static_cast<unsigned>(handle - 1)));
        // opens stays as it is, so the handle remains good and the next state takes the device
        // again.
        device->acquired = false;
    }
}

VjoyJoystickIo::Device* VjoyJoystickIo::deviceOf(DeviceHandle handle) {
    if (handle == 0 || handle > joystickNumberLimit) {
        return nullptr;
    }
    Device& device = devices[handle - 1];
    return device.opens != 0 ? &device : nullptr;
}

std::uint32_t VjoyJoystickIo::acquire(unsigned number, Device& device) {
    const unsigned id = vjoyDeviceOf(number);
    if (!api.enabled()) {
        // Held for the whole object, not per device: being disabled concerns all of vJoy.
        if (!toldDisabled) {
            toldDisabled = true;
            say("vJoy is disabled: tick Enable vJoy in Configure vJoy; joystick buttons reach "
                "nothing until then.");
        }
        return WindowsError::fileNotFound;
    }
    switch (api.status(id)) {
        // Ours already, as it can be after lost(), which does not relinquish; the set-up below the
        // switch still runs.
        case VjoyStatus::own:
            break;
        case VjoyStatus::free:
            if (api.acquire(id)) {
                break;
            }
            tell(device, unanswered,
                 deviceText(number) + " cannot be taken: check it in Configure vJoy; " +
                     joyText(number) + ".");
            return WindowsError::generalFailure;
        case VjoyStatus::busy:
            tell(device, busy,
                 deviceText(number) +
                     " is in use by another program: close that program, or "
                     "give the profile another Joy= number and add its device "
                     "in Configure vJoy.");
            return WindowsError::accessDenied;
        case VjoyStatus::missing:
            tell(device, missing,
                 deviceText(number) + " does not exist: add it in Configure vJoy; " +
                     joyText(number) + ".");
            return WindowsError::fileNotFound;
        default:
            tell(device, unanswered,
                 deviceText(number) + " does not answer: check it in Configure vJoy; " +
                     joyText(number) + ".");
            return WindowsError::generalFailure;
    }
    device.acquired = true;
    // A negative answer counts as no buttons; cast as it is, -1 would become a huge count.
    device.buttons = static_cast<unsigned>(std::max(api.buttonCount(id), 0));
    api.reset(id);  // buttons released; the axes are set with the first state
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        device.axes[i] = api.axisExists(id, vjoyAxisUsages[i]);
    }
    // Matches the reset: all buttons up. The axis positions are not known, so axesShown makes
    // show() send each axis the device has, even one whose value is 0.
    device.shown = JoystickState{};
    device.axesShown = false;
    return 0;
}

std::uint32_t VjoyJoystickIo::show(unsigned number, Device& device, const JoystickState& state) {
    const unsigned id = vjoyDeviceOf(number);
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        const std::int32_t asked = state.analog[i];  // a packed member binds to no reference
        // Values are held to 0..32768: -5 is sent as 0 and 40000 as 32768. shown keeps the clamped
        // value, so further movement beyond a limit sends nothing.
        const std::int32_t value = std::clamp(asked, 0, vjoyAxisMaximum);
        if (!device.axes[i] || (device.axesShown && value == device.shown.analog[i])) {
            continue;
        }
        if (!api.setAxis(value, id, vjoyAxisUsages[i])) {
            return lost(number, device);
        }
        device.shown.analog[i] = value;
    }
    device.axesShown = true;
    for (unsigned i = 0; i < joystickButtonCount; ++i) {
        const bool pressed = state.digital[i] != 0;
        if (pressed == (device.shown.digital[i] != 0)) {
            continue;
        }
        const unsigned button = i + 1;
        // JOY_08 is vJoy button 9. On a device with 8 buttons it is only told about, and the rest
        // of the state still goes out.
        if (button > device.buttons) {
            char line[160];
            std::snprintf(
                line, sizeof line,
                "vJoy device %u has %u buttons, fewer than JOY_%02u needs: set its number "
                "of buttons to %u or more in Configure vJoy.",
                id, device.buttons, i, button);
            tell(device, tooFewButtons, line);
        } else if (!api.setButton(pressed, id, button)) {
            return lost(number, device);
        }
        // Recorded for a button the device lacks too, so a held one is not taken up again with
        // each state.
        device.shown.digital[i] = state.digital[i];
    }
    return 0;
}

std::uint32_t VjoyJoystickIo::lost(unsigned number, Device& device) {
    tell(device, stopped,
         deviceText(number) + " stopped taking input: check it in Configure vJoy.");
    device.acquired = false;  // taken again, and shown afresh, with the next state
    return WindowsError::generalFailure;
}

void VjoyJoystickIo::tell(Device& device, Refusal refusal, const std::string& line) {
    // told is never cleared, so a reason is said once per device for the life of this object, even
    // across close and open.
    if (!device.told.test(refusal)) {
        device.told.set(refusal);
        say(line);
    }
}

}  // namespace VTR
