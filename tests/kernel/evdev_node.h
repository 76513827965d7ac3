#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct libevdev;

namespace VTR::Kernel {

using namespace std::chrono_literals;

// One kernel input device, found by its name among /dev/input/event* and read through
// libevdev as a game would read it.
class EvdevNode {
public:
    EvdevNode() = default;
    ~EvdevNode();
    EvdevNode(const EvdevNode&) = delete;
    EvdevNode& operator=(const EvdevNode&) = delete;

    // Waits for the device to appear (udev may still be making its node); false if it does not.
    bool open(const std::string& name, std::chrono::milliseconds limit = 10s);

    // What the kernel says the device is, one line per fact: the name, the ids, the properties,
    // each event type's codes and each absolute axis's range, fuzz, flat and value.
    std::string description() const;

    // The frames that wait to be read, each as its events ("BTN_SOUTH 1, ABS_HAT0Y -1") up to
    // its SYN_REPORT; a trailing "(no SYN_REPORT)" marks events that no report closed.
    std::vector<std::string> frames();

    // The kernel's present value of one control, as the events read so far left it.
    int value(unsigned type, unsigned code) const;

    // Reads on until the kernel says the device is gone: the frames read on the way, or
    // nothing if it is still there after the limit. What is not read by then is lost, as the
    // kernel refuses reads of a removed device.
    std::optional<std::vector<std::string>> framesUntilGone(std::chrono::milliseconds limit = 10s);

    const std::string& path() const { return nodePath; }

    dev_t number() const { return deviceNumber; }

private:
    struct Reading {
        std::vector<std::string> frames;
        bool gone = false;
    };
    // Reads until nothing came for quiet once the limit has passed, or the device is gone.
    Reading read(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    int descriptor = -1;         // owned
    libevdev* device = nullptr;  // owned
    dev_t deviceNumber = 0;
    std::string nodePath;
};

// The names of every input device the kernel has now (from sysfs, so without udev).
std::vector<std::string> inputDeviceNames();

// A udev property of the device with that number, once udev has handled it; "" if none.
std::string udevProperty(dev_t number, const std::string& name,
                         std::chrono::milliseconds limit = 5s);

}  // namespace VTR::Kernel
