#include <windows.h>

#include "net/web/wake_signal.h"

namespace VTR {

namespace {

HANDLE eventOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

// Manual reset: the wait that sees it does not consume it, the loop's clear does.
WakeSignal::WakeSignal() {
    if (HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr); event != nullptr) {
        handle = reinterpret_cast<std::intptr_t>(event);
    }
}

WakeSignal::~WakeSignal() {
    if (handle != noReadiness) {
        CloseHandle(eventOf(handle));
    }
}

void WakeSignal::raise() {
    SetEvent(eventOf(handle));
}

void WakeSignal::clear() {
    ResetEvent(eventOf(handle));
}

}  // namespace VTR
