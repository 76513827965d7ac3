#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "input/uinput/evdev_event.h"

namespace VTR {

struct UinputAxis {
    std::uint16_t code = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;  // where the axis stands when the device appears
    std::int32_t fuzz = 0;   // changes smaller than this are noise to readers
    std::int32_t flat = 0;   // readers take values this close to the centre as the centre

    friend bool operator==(const UinputAxis&, const UinputAxis&) = default;
};

// Everything a kernel input device is made with.
struct UinputSetup {
    std::string name;
    std::uint16_t bus = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::uint16_t version = 0;
    std::vector<std::uint16_t> keys;  // key and button codes
    std::vector<std::uint16_t> relativeAxes;
    std::vector<UinputAxis> absoluteAxes;
    std::vector<std::uint16_t> properties;

    friend bool operator==(const UinputSetup&, const UinputSetup&) = default;
};

// A device made through uinput, as the platform hands it out; invalidUinputHandle when none.
using UinputHandle = std::uintptr_t;
inline constexpr UinputHandle invalidUinputHandle = ~UinputHandle{0};

struct UinputCreation {
    UinputHandle handle = invalidUinputHandle;
    int error = 0;  // the errno value when handle is invalid
};

// The kernel's uinput service, reduced to what the virtual devices need.
class UinputApi {
public:
    virtual ~UinputApi() = default;

    // 0 when /dev/uinput opens for writing, else the errno value of the attempt.
    virtual int probe() = 0;
    virtual UinputCreation create(const UinputSetup& setup) = 0;
    // Writes the events in order: 0, or the errno value of the first that failed.
    virtual int write(UinputHandle handle, std::span<const EvdevEvent> events) = 0;
    virtual void destroy(UinputHandle handle) = 0;
};

// The uinput service every virtual device goes through: the platform's unless a test
// installed another.
UinputApi& uinputApi();

// Installs a uinput service the caller keeps alive; nullptr puts the platform's back.
void setUinputApi(UinputApi* api);

// The platform's own uinput service (one per process).
UinputApi& platformUinputApi();

}  // namespace VTR
