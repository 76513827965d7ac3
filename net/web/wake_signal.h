#pragma once

#include <cstdint>

namespace VTR {

// What the web server's thread sets when it has handed the loop something, and the loop's
// wait watches: an eventfd on POSIX, an event on Win32. Holds that one handle.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // Any thread: ends the loop's wait, now or at its next start.
    void raise();
    // The loop, before it takes what was handed over, so that a raise after it is not lost.
    void clear();
    // The descriptor or handle as an integer for the wait; noReadiness when none was made.
    std::intptr_t readiness() const { return handle; }
    static constexpr std::intptr_t noReadiness = -1;

private:
    std::intptr_t handle = noReadiness;
};

}  // namespace VTR
