/*
 * Keeps one joystick's state in memory and sends it whole to the driver. The setters change only
 * that state; nothing reaches the device until update(). The constructor opens the handle and
 * sends a first state; a failed or out-of-range open leaves the object closed, and then the frame,
 * letGo() and close() calls do nothing.
 */
#include "input/virtual_joystick.h"

#include <cstdio>

#include "core/stick_report.h"

namespace VTR {

VirtualJoystick::VirtualJoystick(unsigned number) : io(deviceIo()) {
    if (number >= joystickNumberLimit) {
        std::printf("Device number %i out of range.\n", static_cast<int>(number));
        return;
    }
    const std::string path = joystickDevicePath(number);
    const DeviceOpening opening = io.open(path.c_str());
    handle = opening.handle;
    if (!isOpen()) {
        if (io.reportsItsOwnFailures()) {
            return;
        }
        std::printf("CreateFile failed with error code %d trying to open %s device\n",
                    static_cast<int>(opening.error), path.c_str());
        return;
    }
    state.signature = joystickSignature;
    state.numAnalog = joystickAxisCount;
    state.numDigital = joystickButtonCount;
    // A zeroed axis is not a centred one, so the axes are set before the first send.
    centerAxes();
    clearButtons();
    update();
}

std::uint32_t VirtualJoystick::update() {
    const std::uint32_t error =
        io.control(handle, joystickSetStateCode, &state, sizeof state, bytesReturned);
    if (error == 0) {
        return 0;
    }
    // Stays set after a later success: it is the last failure, not the last result.
    lastError = error;
    if (io.reportsItsOwnFailures()) {
        return lastError;
    }
    if (lastError == WindowsError::fileNotFound) {
        std::printf("Underlying joystick device deleted. Exiting read loop\n");
    }
    std::printf("DeviceIoControl error %d\n", static_cast<int>(lastError));
    return lastError;
}

void VirtualJoystick::clearButtons() {
    // Indexed: a packed member cannot be bound to a reference.
    for (std::size_t i = 0; i < joystickButtonCount; ++i) {
        state.digital[i] = 0;
    }
}

void VirtualJoystick::centerAxes() {
    for (std::size_t i = 0; i < joystickAxisCount; ++i) {
        state.analog[i] = joystickAxisCentre;
    }
}

void VirtualJoystick::setAxis(unsigned index, std::int8_t percent) {
    // 0 percent gives 1, 50 gives 16384 and 100 gives 32767.
    state.analog[index] = percent * 32766 / 100 + 1;
}

void VirtualJoystick::setStickAxis(unsigned index, int position) {
    constexpr int halfRange = joystickAxisCentre - 1;
    // Multiplied before dividing, to keep precision: -stickReach gives 1, 0 the centre, and
    // stickReach 2 * centre - 1.
    state.analog[index] = joystickAxisCentre + position * halfRange / stickReach;
}

int VirtualJoystick::getAxis(unsigned index) const {
    // The inverse of setAxis(), but both divisions drop the fraction: 16384 gives 50, while 33
    // percent is stored as 10813 and reads back as 32.
    return (state.analog[index] - 1) * 100 / 32766;
}

void VirtualJoystick::letGo() {
    if (isOpen()) {
        io.letGo(handle);
    }
}

void VirtualJoystick::beginFrame() {
    if (isOpen()) {
        io.beginFrame(handle);
    }
}

void VirtualJoystick::endFrame() {
    if (isOpen()) {
        io.endFrame(handle);
    }
}

void VirtualJoystick::close() {
    if (isOpen()) {
        io.close(handle);
        // Makes a second close, such as the destructor's after an explicit one, do nothing.
        handle = invalidDeviceHandle;
    }
}

}  // namespace VTR
