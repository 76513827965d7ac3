#include <windows.h>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

std::intptr_t handoffReadiness = UdpEndpoint::noReadiness;

}  // namespace

void setHandoffReadiness(std::intptr_t readiness) {
    handoffReadiness = readiness;
}

WakeCause waitForWork(std::intptr_t readiness, bool messages, int limitMs) {
    HANDLE datagramReady[2]{};
    DWORD handleCount = 0;
    for (const std::intptr_t each : {readiness, handoffReadiness}) {
        if (each != UdpEndpoint::noReadiness) {
            datagramReady[handleCount++] = reinterpret_cast<HANDLE>(each);
        }
    }
    // MWMO_INPUTAVAILABLE: messages already seen but still queued end the wait too, since the
    // pump takes only one per step.
    const DWORD ended =
        MsgWaitForMultipleObjectsEx(handleCount, datagramReady, static_cast<DWORD>(limitMs),
                                    messages ? QS_ALLINPUT : 0, MWMO_INPUTAVAILABLE);
    return ended < WAIT_OBJECT_0 + handleCount ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
