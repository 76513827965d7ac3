#pragma once

#include <cstdint>
#include <string>

#include "input/device_io.h"
#include "input/joystick_state.h"

namespace VTR {

// One virtual joystick of the driver: owns its device handle and the state last set.
// Failures never leave the object; they are printed on standard output.
class VirtualJoystick {
public:
    // Opens the device of joystick number (0-based) through the device I/O in use now, which
    // every later send and the close go through too, and sends the centred, released state.
    explicit VirtualJoystick(unsigned number);
    ~VirtualJoystick() { close(); }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    // Sends the whole state: 0, or the Windows error code (kept in lastError too).
    std::uint32_t update();

    void setButton(unsigned index, std::uint8_t value) { state.digital[index] = value; }
    std::uint8_t getButton(unsigned index) const { return state.digital[index]; }
    void clearButtons();
    void centerAxes();
    // percent -100..100 of the axis range; 50 is the centre.
    void setAxis(unsigned index, std::int8_t percent);
    int getAxis(unsigned index) const;

    // Closes the device; later sends fail as on an invalid handle.
    void close();
    // Lets other programs have the device until the next send, where the device allows it.
    void letGo();
    // The updates between the two are one moment of input (the device I/O's frame).
    void beginFrame();
    void endFrame();

    bool isOpen() const { return handle != invalidDeviceHandle; }
    const JoystickState& getState() const { return state; }
    std::uint32_t getLastError() const { return lastError; }

private:
    DeviceIo& io;                               // not owned; outlives the joystick
    DeviceHandle handle = invalidDeviceHandle;  // owned, opened through io
    JoystickState state{};
    std::uint32_t bytesReturned = 0;
    std::uint32_t lastError = 0;
};

}  // namespace VTR
