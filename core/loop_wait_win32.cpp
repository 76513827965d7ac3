#include <windows.h>

#include "core/loop_wait.h"
#include "net/udp_endpoint.h"

namespace VTR {

WakeCause waitForWork(std::intptr_t readiness, bool messages, int limitMs) {
    HANDLE datagramReady = reinterpret_cast<HANDLE>(readiness);
    const DWORD handleCount = readiness != UdpEndpoint::noReadiness ? 1 : 0;
    // MWMO_INPUTAVAILABLE: messages already seen but still queued end the wait too, since the
    // pump takes only one per step.
    const DWORD ended =
        MsgWaitForMultipleObjectsEx(handleCount, &datagramReady, static_cast<DWORD>(limitMs),
                                    messages ? QS_ALLINPUT : 0, MWMO_INPUTAVAILABLE);
    return handleCount == 1 && ended == WAIT_OBJECT_0 ? WakeCause::datagram : WakeCause::other;
}

}  // namespace VTR
