#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace VTR {

// One kernel input event without its time stamp, which the kernel fills in.
struct EvdevEvent {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;

    friend bool operator==(const EvdevEvent&, const EvdevEvent&) = default;
};

// The kernel's event numbers that the devices here use, under names that need no kernel
// header; the uinput file checks them against the kernel's own.
namespace Evdev {
inline constexpr std::uint16_t synchronise = 0x00;  // EV_SYN
inline constexpr std::uint16_t key = 0x01;          // EV_KEY
inline constexpr std::uint16_t relative = 0x02;     // EV_REL
inline constexpr std::uint16_t absolute = 0x03;     // EV_ABS

inline constexpr std::uint16_t report = 0x00;  // SYN_REPORT

inline constexpr std::uint16_t buttonLeft = 0x110;
inline constexpr std::uint16_t buttonRight = 0x111;
inline constexpr std::uint16_t buttonMiddle = 0x112;

inline constexpr std::uint16_t axisX = 0x00;  // REL_X and ABS_X
inline constexpr std::uint16_t axisY = 0x01;  // REL_Y and ABS_Y

inline constexpr std::uint16_t busVirtual = 0x06;  // BUS_VIRTUAL

inline constexpr std::uint16_t propertyPointer = 0x00;  // INPUT_PROP_POINTER
}  // namespace Evdev

// A short run of events that ends in one sync, kept without allocation.
class EvdevBatch {
public:
    static constexpr std::size_t capacity = 32;

    void add(std::uint16_t type, std::uint16_t code, std::int32_t value) {
        events[count++] = {type, code, value};
    }
    // Whether an event of that control is in the batch already.
    bool holds(std::uint16_t type, std::uint16_t code) const {
        for (std::size_t i = 0; i < count; ++i) {
            if (events[i].type == type && events[i].code == code) {
                return true;
            }
        }
        return false;
    }
    // Whether one more event would leave no room for the sync.
    bool full() const { return count + 2 > capacity; }
    void clear() { count = 0; }
    // Ends the batch with a sync; a batch with nothing in it stays empty.
    void synchronise() {
        if (count != 0) {
            add(Evdev::synchronise, Evdev::report, 0);
        }
    }
    bool empty() const { return count == 0; }
    std::span<const EvdevEvent> view() const { return {events.data(), count}; }

private:
    std::array<EvdevEvent, capacity> events{};
    std::size_t count = 0;
};

}  // namespace VTR
