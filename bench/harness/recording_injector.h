#pragma once

#include <cstdint>
#include <vector>

#include "bench/harness/report.h"
#include "bench/harness/stats.h"
#include "input/input_injector.h"

namespace VTR::Bench {

// Stamps every key record the loop injects, in the server's key numbering.
class RecordingInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord& record) override {
        const auto key = static_cast<std::uint8_t>(record.keyboard.virtualKey);
        events.push_back({keyIndexOf(key, serverFirstKey), Clock::now()});
        return 1;
    }
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }

    std::vector<KeyEvent> events;
};

}  // namespace VTR::Bench
