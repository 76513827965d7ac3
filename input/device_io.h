#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VTR {

// An opened device, as the platform hands it out; invalidDeviceHandle when none.
using DeviceHandle = std::uintptr_t;
inline constexpr DeviceHandle invalidDeviceHandle = ~DeviceHandle{0};

// Windows error codes that the joystick reacts to or that device I/O answers with.
namespace WindowsError {
inline constexpr std::uint32_t invalidFunction = 1;
inline constexpr std::uint32_t fileNotFound = 2;
inline constexpr std::uint32_t accessDenied = 5;
inline constexpr std::uint32_t invalidHandle = 6;
inline constexpr std::uint32_t generalFailure = 31;
inline constexpr std::uint32_t invalidParameter = 87;
}  // namespace WindowsError

struct DeviceOpening {
    DeviceHandle handle = invalidDeviceHandle;
    std::uint32_t error = 0;  // the Windows error code when handle is invalid
};

// The platform's device I/O, reduced to what the virtual joystick needs.
class DeviceIo {
public:
    virtual ~DeviceIo() = default;

    // Opens an existing device for writing, shared with other writers.
    virtual DeviceOpening open(const char* path) = 0;
    // Sends a control code with an input buffer and no output: 0 or a Windows error code.
    virtual std::uint32_t control(DeviceHandle handle, std::uint32_t code, const void* input,
                                  std::size_t inputSize, std::uint32_t& bytesReturned) = 0;
    virtual void close(DeviceHandle handle) = 0;
    // Nothing of ours uses the device for now: a device that other programs may take is
    // given back until the next control request. The handle stays open.
    virtual void letGo(DeviceHandle) {}
    // The states sent between the two are one moment of input: a device that takes frames
    // shows where they lead as one frame at endFrame; the others show each state as it comes.
    virtual void beginFrame(DeviceHandle) {}
    virtual void endFrame(DeviceHandle) {}
    // True when the device I/O tells the user of its failures itself, so that the joystick
    // prints none of its own.
    virtual bool reportsItsOwnFailures() const { return false; }
};

// The device I/O every joystick goes through: the platform's unless a test installed another.
DeviceIo& deviceIo();

// Installs a device I/O the caller keeps alive; nullptr puts the platform's back.
void setDeviceIo(DeviceIo* io);

// The platform's own device I/O (one per process): the one chosen, else what auto takes,
// chosen at the first joystick.
DeviceIo& platformDeviceIo();

// Chooses the device I/O this build offers for the setting and makes it the platform's own;
// the name of the one in use (a row of joystickWays). Called once, at start.
const char* choosePlatformDeviceIo(std::string_view choice);

}  // namespace VTR
