#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "net/web/wake_signal.h"

namespace VTR {

WakeSignal::WakeSignal() : handle(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
    if (handle != noReadiness) {
        ::close(static_cast<int>(handle));
    }
}

void WakeSignal::raise() {
    const std::uint64_t one = 1;
    // A full counter already wakes the wait, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(handle), &one, sizeof one);
}

void WakeSignal::clear() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(static_cast<int>(handle), &count, sizeof count);
}

}  // namespace VTR
