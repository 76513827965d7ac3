#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <vector>

#include "input/uinput/uinput_api.h"

namespace VTR {

// A uinput stand-in: every device is made with a fresh handle unless createError is set
// (from creation number createErrorFrom on, counting from 0), and every write is kept with its
// events, failing with writeError when that is set.
class RecordingUinputApi final : public UinputApi {
public:
    struct Write {
        UinputHandle handle;
        std::vector<EvdevEvent> events;
    };

    int probe() override { return probeError; }

    UinputCreation create(const UinputSetup& setup) override {
        created.push_back(setup);
        if (createError != 0 && created.size() > createErrorFrom) {
            return {invalidUinputHandle, createError};
        }
        return {firstHandle + created.size() - 1, 0};
    }

    int write(UinputHandle handle, std::span<const EvdevEvent> events) override {
        writes.push_back({handle, {events.begin(), events.end()}});
        return writeError;
    }

    void destroy(UinputHandle handle) override { destroyed.push_back(handle); }

    // All events written to one device, in order.
    std::vector<EvdevEvent> eventsOf(UinputHandle handle) const {
        std::vector<EvdevEvent> events;
        for (const Write& w : writes) {
            if (w.handle == handle) {
                events.insert(events.end(), w.events.begin(), w.events.end());
            }
        }
        return events;
    }

    static constexpr UinputHandle firstHandle = 500;
    int probeError = 0;
    int createError = 0;
    std::size_t createErrorFrom = 0;
    int writeError = 0;
    std::vector<UinputSetup> created;
    std::vector<Write> writes;
    std::vector<UinputHandle> destroyed;
};

// Installs the stand-in for the life of a test.
class InstalledUinput {
public:
    InstalledUinput() { setUinputApi(&api); }
    ~InstalledUinput() { setUinputApi(nullptr); }
    InstalledUinput(const InstalledUinput&) = delete;
    InstalledUinput& operator=(const InstalledUinput&) = delete;

    RecordingUinputApi api;
};

inline void PrintTo(const EvdevEvent& event, std::ostream* out) {
    *out << std::hex << "{type 0x" << event.type << " code 0x" << event.code << std::dec
         << " value " << event.value << "}";
}

// Shorthands for expected sequences.
inline EvdevEvent keyEvent(std::uint16_t code, std::int32_t value) {
    return {0x01, code, value};
}
inline EvdevEvent syncEvent() {
    return {0x00, 0x00, 0};
}

}  // namespace VTR
